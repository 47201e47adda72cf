/*
 * Checks the log file by reading it back from disk: its line marks, the renaming of earlier runs,
 * the size limit, the error for a folder that cannot be made, and what a crash leaves behind. The
 * fixture gives each test a temporary folder and removes it afterwards. Several tests read the
 * file while the LogFile is still open, so they also depend on lines reaching the file without
 * waiting for it to be closed.
 */
#include "platform/base/log_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../temp_dir.hpp"
#include "platform/base/crash_handler.hpp"
#include "platform/base/log.hpp"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up as a text
// mismatch in the caller.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = unique_temp_dir("conedrive_logfile");
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// The console stays quiet about trace lines; the file has every line, marked as the console
// would mark it.
TEST_F(LogFileTest, HoldsEveryLineTheConsoleLeavesOut) {
    std::string error;
    auto file = engine::LogFile::open(dir_ / "state", error);
    ASSERT_TRUE(file) << error;
    engine::Log log;
    log.set_echo(false);
    // The log gets a bare pointer while the unique owner stays here; file is declared before log
    // and so outlives it.
    log.set_file(file.get());
    log.info("ready");
    log.trace("OK");
    log.diagnostic("PLZ");
    log.error("the store is damaged");
    EXPECT_EQ(read(dir_ / "state" / "conedrive.log"),
              "[info]  ready\n[diag]  OK\n[diag]  PLZ\n[error] the store is damaged\n");
}

// Each start keeps the runs before it, up to kept_runs, the oldest dropped.
TEST_F(LogFileTest, KeepsTheLastRuns) {
    std::string error;
    // The file closes at the end of each pass, before the next open moves it along. Were kept_runs
    // 3, runs 1 to 5 would leave run 5 in the current file, 4 to 2 in the numbered ones, and run 1
    // gone.
    for (int run = 1; run <= engine::LogFile::kept_runs + 2; ++run) {
        auto file = engine::LogFile::open(dir_, error);
        ASSERT_TRUE(file) << error;
        file->write("[info] ", "run " + std::to_string(run));
    }
    const int last = engine::LogFile::kept_runs + 2;
    EXPECT_EQ(read(dir_ / "conedrive.log"), "[info]  run " + std::to_string(last) + "\n");
    for (int back = 1; back <= engine::LogFile::kept_runs; ++back) {
        EXPECT_EQ(read(dir_ / ("conedrive." + std::to_string(back) + ".log")),
                  "[info]  run " + std::to_string(last - back) + "\n");
    }
    EXPECT_FALSE(fs::exists(
        dir_ / ("conedrive." + std::to_string(engine::LogFile::kept_runs + 1) + ".log")));
}

TEST_F(LogFileTest, StopsAtItsShareAndSaysSo) {
    std::string error;
    auto file = engine::LogFile::open(dir_, error, 100);
    ASSERT_TRUE(file) << error;
    // Each line takes 30 bytes with its mark and newline, so three fit in the 100 allowed and
    // fifty would need 1500. The bound of 200 leaves room for the closing notice.
    for (int i = 0; i < 50; ++i) file->write("[info] ", "a line of some length");
    const std::string text = read(dir_ / "conedrive.log");
    EXPECT_LT(text.size(), 200u);
    EXPECT_NE(text.find("the rest is left out"), std::string::npos) << text;
}

TEST_F(LogFileTest, NamesTheFolderItCannotWrite) {
    // A regular file in the path stops the folder from being made whatever the user's rights, so
    // this holds for root too.
    std::ofstream(dir_ / "taken") << "a file";
    std::string error;
    EXPECT_FALSE(engine::LogFile::open(dir_ / "taken" / "state", error));
    EXPECT_NE(error.find((dir_ / "taken" / "state").string()), std::string::npos) << error;
}

// A crash leaves its signal and a stack in the log, and the process still ends by it.
TEST_F(LogFileTest, ACrashLeavesALine) {
    std::string error;
    auto file = engine::LogFile::open(dir_, error);
    ASSERT_TRUE(file) << error;
    file->write("[info] ", "before");
    const pid_t pid = fork();
    if (pid == 0) {
        // Installed only in the child, so the test process keeps its own signal handling. The
        // descriptor survives the fork with a shared offset, which puts the crash text after
        // "before".
        engine::install_crash_handler(file->descriptor());
        raise(SIGSEGV);
        // Reached only if the signal did not end the child; the parent then sees a normal exit and
        // fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    const std::string text = read(dir_ / "conedrive.log");
    EXPECT_EQ(text.rfind("[info]  before\n[error] conedrive crashed: signal 11 (SIGSEGV)", 0), 0u)
        << text;
    EXPECT_NE(text.find("the stack:\n"), std::string::npos);
}

}  // namespace
