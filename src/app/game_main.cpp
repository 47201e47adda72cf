#include "app/game_main.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"

namespace {

std::filesystem::path default_data_dir() {
    char* path = SDL_GetPrefPath("conedrive", "conedrive");
    if (path == nullptr) return std::filesystem::path(".conedrive");
    std::filesystem::path p(path);
    SDL_free(path);
    return p;
}

}  // namespace

int run_game(const CommandLine& cl) {
    if (cl.help) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("conedrive %s\n", CONEDRIVE_VERSION);
        return 0;
    }
    if (cl.headless && !cl.script.empty() && cl.screenshot.empty()) {
        ScenarioOptions options{cl.script, cl.data_dir, cl.seed};
        return run_scenario(options, std::cout);
    }
    const std::filesystem::path data_dir =
        cl.data_dir.empty() ? default_data_dir() : std::filesystem::path(cl.data_dir);
    try {
        GameSession session(SessionOptions{data_dir, cl.seed, true});
        session.app().log().info("Cone Drive is running headless; the window arrives later");
        session.app().run_headless_frames(60);
    } catch (const SessionError& e) {
        std::fprintf(stderr, "conedrive: %s\n", e.what());
        return 2;
    }
    return 0;
}
