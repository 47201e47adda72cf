#include <gtest/gtest.h>

#include <string>

#include "platform/base/log.hpp"

namespace {

struct Echo {
    bool verbose;
    const char* expected;  // what stderr shows for an error, a diagnostic, an info and a trace line
};

class LogEcho : public ::testing::TestWithParam<Echo> {};

// Diagnostic lines stay in the error log, where the game's own checks find them, but the
// console keeps them and the trace lines apart from real errors and quiet unless asked for.
TEST_P(LogEcho, MarksDiagnosticsApartAndShowsThemOnlyWhenVerbose) {
    engine::Log log;
    log.set_verbose(GetParam().verbose);
    ::testing::internal::CaptureStderr();
    log.error("the store is damaged");
    log.diagnostic("PLZ");
    log.info("ready");
    log.trace("OK");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().expected);

    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[3].level, engine::LogLevel::info);
    EXPECT_EQ(log.lines()[1].level, engine::LogLevel::error);
    EXPECT_EQ(log.lines()[1].text, "PLZ");
    EXPECT_TRUE(log.lines()[1].diagnostic);
    EXPECT_FALSE(log.lines()[0].diagnostic);
}

INSTANTIATE_TEST_SUITE_P(
    Console, LogEcho,
    ::testing::Values(
        Echo{false, "[error] the store is damaged\n[info]  ready\n"},
        Echo{true, "[error] the store is damaged\n[diag]  PLZ\n[info]  ready\n[diag]  OK\n"}),
    [](const auto& info) { return std::string(info.param.verbose ? "Verbose" : "Quiet"); });

}  // namespace
