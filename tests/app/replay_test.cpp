/*
 * Starts the game binary as a child process and judges it by its exit code and standard output.
 * The main test records a scripted drive, replays it and compares the final state lines, then
 * edits the recorded inputs and expects a different state. The other tests feed it malformed
 * replays, or a script using a replay-only command, and expect exit code 2 with an error that
 * names the line.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A code of -1 means the process could not be started or did not exit normally.
struct GameRun {
    int code = -1;
    std::vector<std::string> lines;
};

// The game as a player starts it, so that every run begins with fresh class-wide fields.
GameRun run_game(const std::string& args) {
    // Leak detection is off because a leak report would change the exit code, and OpenAL Soft gets
    // its null driver so that no sound device is needed. Standard error is dropped, so only
    // standard output counts as lines. The command goes through a shell, hence the quotes round
    // the paths.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '" +
                                std::string(CONEDRIVE_BINARY) + "' " + args + " 2>/dev/null";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // fgets stops at a newline or after 4095 characters, so a longer line would arrive as several
    // entries.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code. A process ended by a signal has no exit code
    // and becomes -1, which matches neither the 0 nor the 2 the tests expect.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string text_of(const GameRun& run) {
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    return all;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = unique_temp_dir("conedrive_replay");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(Replay, ADriveThroughALevelPlaysBackToTheStateItEndedWith) {
    const std::string script = std::string(CONEDRIVE_TEST_DIR) + "/replays/drive_level_two.scn";
    const GameRun recorded =
        run_game("--headless --script '" + script + "' --record '" + path("drive.rep") + "'");
    ASSERT_EQ(recorded.code, 0) << text_of(recorded);
    ASSERT_GE(recorded.lines.size(), 2u);
    // A script run prints one more line after the state, so the state is last but one here but
    // last in a replay.
    const std::string state = recorded.lines[recorded.lines.size() - 2];
    ASSERT_EQ(state.rfind("state ", 0), 0u) << text_of(recorded);

    // Two replays of one file also catch a result that varies from process to process.
    for (int i = 0; i < 2; ++i) {
        const GameRun replayed = run_game("--replay '" + path("drive.rep") + "'");
        EXPECT_EQ(replayed.code, 0) << text_of(replayed);
        ASSERT_FALSE(replayed.lines.empty());
        EXPECT_EQ(replayed.lines.back(), state);
    }

    // The same drive without the start by hand ends elsewhere: the hash sees the inputs.
    std::ifstream in(path("drive.rep"));
    std::ofstream out(path("by_autopilot.rep"));
    // 0.300000012 is the float 0.3 written with nine significant digits, so this search depends on
    // the exact number format of the recording.
    const std::string held = " 1 0 0.300000012 ";
    std::string line;
    bool changed = false;
    while (std::getline(in, line)) {
        if (const auto at = line.find(held);
            line.rfind("step ", 0) == 0 && at != std::string::npos) {
            // Three values give way to three zeros, so the step keeps its number of fields and
            // still parses.
            line.replace(at, held.size(), " 0 0 0 ");
            changed = true;
        }
        out << line << "\n";
    }
    // Flushes the buffered lines to disk before the child process reads the file.
    out.close();
    ASSERT_TRUE(changed) << "no step of the recording holds gas and steering";
    const GameRun other = run_game("--replay '" + path("by_autopilot.rep") + "'");
    ASSERT_FALSE(other.lines.empty());
    EXPECT_NE(other.lines.back(), state);
}

struct BadReplay {
    const char* name;
    const char* text;
    const char* error;  // in the one error line
};

// gtest finds this by argument-dependent lookup and prints the case name instead of raw bytes.
void PrintTo(const BadReplay& c, std::ostream* os) {
    *os << c.name;
}

// Inherits the temporary folder from Replay, so each case gets its own.
class BadReplayFile : public Replay, public ::testing::WithParamInterface<BadReplay> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, BadReplayFile,
    ::testing::Values(
        BadReplay{"not_a_replay", "load 1\n", ":1: error: not a replay of this game"},
        BadReplay{"other_version", "conedrive-replay 1\nversion 0.0.1\n",
                  ":2: error: the replay was recorded with version 0.0.1, this game is"},
        BadReplay{"cut_header", "conedrive-replay 1\nversion " CONEDRIVE_VERSION "\n",
                  ":3: error: the replay needs a seed line here"},
        BadReplay{"bad_step",
                  "conedrive-replay 1\nversion " CONEDRIVE_VERSION
                  "\nseed 1\nmode script\nsettings {}\nload 1\nstep 1e300 0 0 0 0 0 0 0 0 0 0\n",
                  ":7: error: usage: step"},
        BadReplay{"long_step",
                  "conedrive-replay 1\nversion " CONEDRIVE_VERSION
                  "\nseed 1\nmode window\nsettings {}\nstep 3600 0 0 0 0 0 0 0 0 0 0\n",
                  ":6: error: a step lasts 0 to 10 seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BadReplayFile, IsOneErrorLineAndExitTwo) {
    std::ofstream(path("bad.rep")) << GetParam().text;
    const GameRun run = run_game("--replay '" + path("bad.rep") + "'");
    EXPECT_EQ(run.code, 2) << text_of(run);
    ASSERT_EQ(run.lines.size(), 1u) << text_of(run);
    EXPECT_NE(run.lines[0].find(GetParam().error), std::string::npos) << run.lines[0];
}

TEST_F(Replay, AScriptCannotStepFramesByHand) {
    std::ofstream(path("steps.scn")) << "load 1\nstep 0.02 0 0 0 0 0 0 0 0 0 0\n";
    const GameRun run = run_game("--headless --script '" + path("steps.scn") + "'");
    EXPECT_EQ(run.code, 2) << text_of(run);
    EXPECT_NE(text_of(run).find(":2: error: step is only read from a replay"), std::string::npos)
        << text_of(run);
}

}  // namespace
