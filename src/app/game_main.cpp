#include "app/game_main.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"

namespace {

std::filesystem::path default_data_dir() {
    char* path = SDL_GetPrefPath("ConeDrive", "conedrive");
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
    const std::filesystem::path data_dir =
        cl.data_dir.empty() ? default_data_dir() : std::filesystem::path(cl.data_dir);
    engine::Application app(cl.seed, true);
    try {
        app.set_prefs(engine::PrefStore::open(data_dir, app.log()));
    } catch (const engine::PrefStoreError& e) {
        std::fprintf(stderr, "conedrive: %s\n", e.what());
        return 2;
    }
    app.log().info("Cone Drive " CONEDRIVE_VERSION " starting headless; the window arrives later");
    app.register_scene(0, [](engine::Scene&) {});
    app.load_scene(0);
    app.run_headless_frames(60);
    return 0;
}
