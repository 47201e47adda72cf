#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

// Runs a scenario file (or plays a replay) against the real game, headless. Returns the
// process exit code: 0 when every expectation held, 1 when one failed, 2 when a line could
// not be run.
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
    // Runs after the last line while the game is still up (the screenshot); its result is
    // the exit code when every line ran.
    std::function<int(class GameSession&)> after;
};

int run_scenario(const ScenarioOptions& options, std::ostream& out);
