/*
 * Runs the level validator on two report paths that cannot be written, one below a missing folder
 * and one that is a folder itself, and checks the exit code, the message on stderr and that the
 * output stream stays empty.
 */
#include "app/level_validator.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

struct ReportPlace {
    const char* name;
    std::filesystem::path path;
};

// gtest finds this overload by the argument's type, so a failing case is shown by its name.
void PrintTo(const ReportPlace& place, std::ostream* out) {
    *out << place.name;
}

class ValidatorReportTest : public ::testing::TestWithParam<ReportPlace> {};

TEST_P(ValidatorReportTest, AReportThatCannotBeWrittenIsExitTwoNamingIt) {
    ValidatorOptions options;
    options.report = GetParam().path;
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    const int code = run_level_validator(options, out);
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(error.find("cannot write the report " + options.report.string() + ": "),
              std::string::npos)
        << error;
    EXPECT_EQ(out.str(), "") << "drove the levels first";
}

INSTANTIATE_TEST_SUITE_P(, ValidatorReportTest,
                         ::testing::Values(ReportPlace{"MissingFolder", "/nonexistent/x.md"},
                                           ReportPlace{"AFolder", "/"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
