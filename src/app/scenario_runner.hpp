#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/window_loop.hpp"

// Runs a scenario file (or plays a replay) against the real game, headless or in its
// window. Returns the process exit code: 0 when every expectation held, 1 when one failed,
// 2 when a line could not be run.
struct ScenarioOptions {
    std::filesystem::path script;
    std::filesystem::path data_dir;  // empty: a new empty folder, removed afterwards
    std::uint64_t seed = 20261222;
    bool headless = true;
    bool verbose = false;
    bool report_writes = false;
    // Levels and ads.json; empty: the game's own, found as a launch finds them.
    std::filesystem::path content_dir;
    // Every command and frame of the run goes to this replay file, and the run's end state
    // is printed before the tally.
    std::filesystem::path record;
    // `script` is a replay file: it is played back in a fresh data folder and the last line
    // printed is the end state's hash.
    bool replay = false;
    // Set: the script runs in the game's window (`headless` off), each frame shown as soon as
    // it is stepped; after its last line the tally is printed and the player plays on in the
    // window until closing it. A window that cannot open or draw gives the window's exit code.
    // The window's size is the launch's settings.json; the back and focus keys are the game's
    // unless set here.
    std::optional<WindowOptions> window;
    // Runs after the last line while the game is still up (the screenshot); its result is
    // the exit code when every line ran.
    std::function<int(class GameSession&)> after;
};

int run_scenario(const ScenarioOptions& options, std::ostream& out);
