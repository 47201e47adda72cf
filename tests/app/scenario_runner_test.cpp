/*
 * Runs whole scenario scripts through run_scenario in this process and checks the exit code and
 * the text reported. A case writes its script to a folder of its own, runs it with seed 1 and
 * looks for one piece of text in the output. The expected codes are 0 when the expectations hold,
 * 1 when one fails and 2 when a line or the script file itself cannot be used.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario_runner.hpp"

namespace {

struct Case {
    const char* name;
    std::string script;
    // An error outweighs a failed expectation: the unknown case ends with 2 although its last line
    // expects 9 cones that nothing has set.
    int exit_code;
    const char* output_line;  // must appear in the output
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioRunnerExits : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioRunnerExits, ReportsEachLineAndEndsWithTheRightCode) {
    const Case& c = GetParam();
    // The case name and the process id keep tests that run side by side out of each other's
    // folders.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("conedrive-runner-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "case.scn";
    // The temporary stream is closed at the end of the statement, so the script is on disk before
    // the runner opens it.
    std::ofstream(file) << c.script;
    std::ostringstream out;
    ScenarioOptions options;
    options.script = file;
    options.seed = 1;
    const int code = run_scenario(options, out);
    EXPECT_EQ(code, c.exit_code) << out.str();
    EXPECT_NE(out.str().find(c.output_line), std::string::npos) << out.str();
    // The longline case holds 2 << 20, or 2,097,152, letters, so a message that repeated it uncut
    // would go far past this limit.
    EXPECT_LT(out.str().size(), 2000u) << "an error line repeats its input whole";
    std::filesystem::remove_all(dir);
}

TEST(ScenarioRunnerFile, AFolderOrAFifoIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("conedrive-runner-file-" + std::to_string(::getpid()));
    // Makes the parent folder too, which mkfifo below needs.
    std::filesystem::create_directories(dir / "folder.scn");
    // Nothing writes to this fifo, so a runner that simply opened it for reading would wait
    // forever and hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.scn").c_str(), 0644), 0);
    for (const char* name : {"folder.scn", "fifo.scn"}) {
        std::ostringstream out;
        ScenarioOptions options;
        options.script = dir / name;
        EXPECT_EQ(run_scenario(options, out), 2) << out.str();
        EXPECT_NE(out.str().find(": error: the scenario file"), std::string::npos) << out.str();
        // An unusable file must not pass for an empty script that ran without a failure.
        EXPECT_EQ(out.str().find("0 passed"), std::string::npos) << out.str();
    }
    std::filesystem::remove_all(dir);
}

// The number cases each stop at a different limit: 99999999999 is too large for a 32-bit int, the
// longer row of nines for a 64-bit long and 1e400 for a double, while 1e308 fits a double and is
// stopped by the cap on a line's seconds. In turns, 396.2 is 36.2 + 360, and -143.8 is 36.2 - 180
// with the other two angles turned by 180. The controlbytes text is split in two because \x01b
// would be read as a single escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioRunnerExits,
    ::testing::Values(
        Case{"pass", "pref cones 3\nexpect pref cones 3\n", 0, "1 passed, 0 failed"},
        Case{"fail", "# comment\nexpect pref cones 5\nexpect pref cones 0\n", 1,
             "case.scn:2: expected pref cones 5, got 0"},
        Case{"unknown", "frames 1\n\nfly away\nexpect pref cones 9\n", 2,
             "case.scn:3: error: unknown command fly"},
        Case{"unclosed", "expect log \"never closed\n", 2,
             "case.scn:1: error: a string is not closed"},
        Case{"notype", "expect enabled Nobody\n", 2, "error: no such type Nobody"},
        Case{"badcount", "frames many\n", 2, "error: frames needs a count"},
        Case{"badseed", "seed -1\n", 2, "case.scn:1: error: seed needs a whole number"},
        Case{"unknownkey", "pref coins 3\n", 2, "case.scn:1: error: unknown pref key coins"},
        Case{"unknownexpectedkey", "expect pref cones 0\nexpect pref Cones 0\n", 2,
             "case.scn:2: error: unknown pref key Cones"},
        Case{"noargument", "frames\n", 2, "case.scn:1: error: usage: frames N"},
        Case{"extraargument", "expect log \"a\" \"b\"\n", 2, "error: usage: expect log \"TEXT\""},
        Case{"wrongword", "ad later\n", 2, "error: usage: ad complete|fail|native-fail"},
        Case{"unknownexpectation", "expect nothing\n", 2, "error: unknown expectation nothing"},
        Case{"expectalone", "expect\n", 2, "case.scn:1: error: expect what?"},
        Case{"intpastint", "pref cones 99999999999\n", 2, "99999999999 is out of range"},
        Case{"intpastlong", "frames 99999999999999999999999\n", 2, "is out of range"},
        Case{"numberpastdouble", "wait 1e400\n", 2, "1e400 is too large a number"},
        Case{"waitpastcap", "wait 1e308\n", 2, "seconds a line may run"},
        Case{"longwait", "wait 1e17\n", 2, "seconds a line may run"},
        Case{"framespastcap", "frames 1000000000\n", 2, "a line may run"},
        Case{"noscene", "load 99\n", 2, "error: no scene has build index 99"},
        Case{"twochildren", "load 1\nframes 2\nexpect shown Gamemng.MainMenu/SpinningCone\n", 2,
             "case.scn:3: error: MainMenu has 2 children named SpinningCone, 13 and 14; give "
             "the index"},
        Case{"nochild", "load 1\nframes 2\npress Gamemng.MainMenu/PlayButon\n", 2,
             "case.scn:3: error: MainMenu has no child named PlayButon"},
        Case{"posewords", "expect position Gamemng.car 1 2 3 near 1\n", 2,
             "error: usage: expect position REF X Y Z [within T]"},
        Case{"posenumbers", "load 1\nframes 2\nexpect scale Gamemng.car 1 one 1\n", 2,
             "case.scn:3: error: expect scale needs three numbers"},
        Case{"posefails", "load 1\nframes 3\nexpect rotation Showroom.cars[0] 0 0 0 within 1\n", 1,
             "case.scn:3: expected rotation 0 0 0 within 1, got -0 36.2 0"},
        // One turn, written two other ways.
        Case{"turns",
             "load 1\nframes 3\nexpect rotation Showroom.cars[0] 0 396.2 0 within 0.01\n"
             "expect rotation Showroom.cars[0] 180 -143.8 180 within 0.01\n",
             0, "2 passed, 0 failed"},
        Case{"notwhat", "expect not shown Gamemng.car\n", 2,
             "error: usage: expect drawn|not drawn REF"},
        Case{"norenderer", "load 1\nframes 2\nexpect drawn Gamemng.MainMenu\n", 2,
             "case.scn:3: error: MainMenu has no mesh renderer"},
        Case{"nocourse", "load 1\nframes 2\nexpect shown course/Traffic\n", 2,
             "case.scn:3: error: no course is shown"},
        Case{"longline", "expect log \"" + std::string(2u << 20, 'x') + "\"\n", 1, "xxx..."},
        Case{"controlbytes",
             "expect log \"a\x01"
             "b\"\n",
             1, "a\\x01b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
