#pragma once
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"

// What the game runs on instead of its own levels and ads.json, written into the folder given;
// false, with a line in `error`, when it could not be.
using ContentMaker = std::function<bool(const std::filesystem::path&, std::string& error)>;

// Runs the real game's scenario runner on `script_text` in a folder of its own named `name`, then
// `after` with the session; a failed run is the benchmark's error.
inline void with_headless_game(benchmark::State& state, const std::string& name,
                               const std::string& script_text,
                               std::function<int(GameSession&)> after,
                               const ContentMaker& content = {}) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "frames.scn";
    std::ofstream(script) << script_text;
    ScenarioOptions options;
    options.script = script;
    options.data_dir = dir / "data";
    if (content) {
        std::string error;
        if (!content(dir / "content", error)) {
            state.SkipWithError(error.c_str());
            std::filesystem::remove_all(dir);
            return;
        }
        options.content_dir = dir / "content";
    }
    options.after = std::move(after);
    std::ostringstream out;
    if (run_scenario(options, out) != 0) {
        // The runner's own lines say which step failed.
        state.SkipWithError(("the game did not run its frames: " + out.str()).c_str());
    }
    std::filesystem::remove_all(dir);
}
