#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../temp_dir.hpp"
#include "app/scenario_runner.hpp"
#include "flow/gamemng.hpp"
#include "platform/scene/scene_object.hpp"
#include "sdl_events.hpp"
#include "window_test_display.hpp"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The way to the level selection, from a fresh start.
const std::string to_level_selection = "load 1\nframes 40\ncall Gamemng.Play\nframes 5\n";

struct WindowScriptCase {
    const char* name;
    std::string script;
    int exit_code;
    const char* output_line;  // must be in what the game printed
};

void PrintTo(const WindowScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowScript : public ::testing::TestWithParam<WindowScriptCase> {};

// `conedrive --script FILE` alone runs the script in the window and tallies it; each script
// here ends by quitting from the game's own exit dialog, so the window closes without a
// player. The timeout catches a game that opened its window and ignored the script.
TEST_P(WindowScript, RunsInTheWindowAndTallies) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const WindowScriptCase& c = GetParam();
    const fs::path dir = unique_temp_dir("conedrive_window_script_" + std::string(c.name));
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir / "run.scn") << c.script;
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null timeout 120 '" +
                                std::string(CONEDRIVE_BINARY) + "' --script '" +
                                (dir / "run.scn").string() + "' --data-dir '" +
                                (dir / "data").string() + "' > '" + (dir / "out").string() +
                                "' 2> '" + (dir / "log").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string out = read(dir / "out");
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code) << out << read(dir / "log");
    EXPECT_NE(out.find(c.output_line), std::string::npos) << out;
    EXPECT_NE(read(dir / "log").find("Drawing with"), std::string::npos) << "no window was opened";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowScript,
    ::testing::Values(
        WindowScriptCase{"holds",
                         to_level_selection + "expect shown Gamemng.LevelSelection\n"
                                              "call Gamemng.onquityes\n",
                         0, "1 passed, 0 failed"},
        WindowScriptCase{"fails",
                         to_level_selection + "expect shown Gamemng.LevelSelection\n"
                                              "expect pref cones 7\n"
                                              "call Gamemng.onquityes\n",
                         1, "run.scn:6: expected pref cones 7, got 100\n1 passed, 1 failed"},
        WindowScriptCase{"closed_before_its_end",
                         to_level_selection + "call Gamemng.onquityes\n"
                                              "frames 3\n"
                                              "expect shown Gamemng.LevelSelection\n",
                         2, "run.scn:6: error: the window closed before the script ended"}));

// Once the script is done the tally is out and the window is the player's: their Escape
// steps back from the level selection the script opened, and closing the window ends the run
// with the script's exit code.
TEST(WindowScriptHandover, ThePlayerPlaysOnFromWhereTheScriptLeftTheGame) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No window: " << why;
    const fs::path dir = unique_temp_dir("conedrive_window_script_handover");
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir / "run.scn") << to_level_selection << "expect shown Gamemng.LevelSelection\n";
    const int rc = run_in_child([&dir] {
        std::ostringstream out;
        int script_frames = 0;
        int player_frames = 0;
        bool tallied_first = false;
        bool stepped_back = false;
        ScenarioOptions options;
        options.script = dir / "run.scn";
        options.headless = false;
        options.window.emplace();
        options.window->after_frame = [&](bool) {
            if (player_frames == 0) ++script_frames;
        };
        options.window->before_frame = [&] {
            switch (++player_frames) {
                case 1:
                    tallied_first = out.str().find("1 passed, 0 failed") != std::string::npos;
                    push_key(SDL_SCANCODE_ESCAPE);
                    break;
                case 10: {
                    const Gamemng* g = Gamemng::newinstance;
                    stepped_back = g != nullptr && !g->LevelSelection->active_self() &&
                                   g->MainMenu->active_self();
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                    break;
                }
                default:
                    break;
            }
        };
        const int code = run_scenario(options, out);
        if (code != 0) return 10 + code;
        // Every frame the script stepped was shown: load 1 steps none, then 40 and 5.
        if (script_frames != 45) return 2;
        if (!tallied_first) return 3;
        if (!stepped_back) return 4;
        return 0;
    });
    EXPECT_EQ(rc, 0) << "10+: the run's code; 2: the script's frames were not each shown; 3: "
                        "no tally before the player's frames; 4: Escape did not step back";
    fs::remove_all(dir);
}

}  // namespace
