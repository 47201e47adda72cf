#include "app/game_main.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/desktop_message.hpp"
#include "app/game_keys.hpp"
#include "app/game_session.hpp"
#include "app/level_validator.hpp"
#include "app/player_folders.hpp"
#include "app/replay_recorder.hpp"
#include "app/scenario_runner.hpp"
#include "app/window_loop.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/openal_backend.hpp"
#include "platform/base/crash_handler.hpp"
#include "platform/base/log.hpp"
#include "platform/base/log_file.hpp"
#include "platform/prefs/pref_store.hpp"

namespace {

// A launch of the game for a player: their folders and the log file.
struct PlayerStart {
    PlayerFolders folders;
    std::unique_ptr<engine::LogFile> log_file;

    SessionOptions session(const CommandLine& cl) const {
        return SessionOptions{folders.data, cl.seed,          false,          cl.verbose,
                              {},           cl.report_writes, folders.config, log_file.get()};
    }
};

PlayerStart start_for_player(const CommandLine& cl) {
    PlayerStart start{player_folders(cl.data_dir), nullptr};
    std::vector<std::string> notes;
    if (cl.data_dir.empty()) notes = move_old_files(old_data_folder(), start.folders);
    std::string error;
#ifndef __EMSCRIPTEN__
    // A page has no log file: its folder is the player's saves, its console the log.
    start.log_file = engine::LogFile::open(start.folders.state, error);
#endif
    engine::Log log;
    log.set_keep(false);
    log.set_file(start.log_file.get());
    if (!error.empty()) log.error(error + "; the game keeps no log file");
    for (const std::string& note : notes) log.info(note);
    return start;
}

// A run of the script the command line names.
ScenarioOptions script_run(const CommandLine& cl) {
    ScenarioOptions options;
    options.script = cl.script;
    options.data_dir = cl.data_dir;
    options.seed = cl.seed;
    options.verbose = cl.verbose;
    options.report_writes = cl.report_writes;
    return options;
}

// Start-up frames before a screenshot without a script: the consent scene hands over to
// the game scene and its main menu settles.
constexpr int screenshot_warmup_frames = 30;

int screenshot(const CommandLine& cl) {
    auto shoot = [&cl](GameSession& session) {
        return take_screenshot(session.app(), cl.screenshot, cl.width, cl.height);
    };
    if (!cl.script.empty()) {
        ScenarioOptions options = script_run(cl);
        options.headless = false;
        options.after = shoot;
        return run_scenario(options, std::cout);
    }
    const PlayerStart start = start_for_player(cl);
    GameSession session(start.session(cl));
    session.app().run_headless_frames(screenshot_warmup_frames);
    return shoot(session);
}

// Values a nearly full disk refused may go on a later try; those that still do not are the
// player's to know about before the window is gone for good.
void save_before_quitting(engine::PrefStore& prefs) {
    constexpr int tries = 5;
    for (int i = 0; i < tries && !prefs.flush(); ++i) SDL_Delay(200);
    if (prefs.saving()) return;
    show_desktop_message("Cone Drive could not save",
                         std::to_string(prefs.unsaved()) + " values could not be saved to " +
                             prefs.file().string() +
                             ": the disk is full. Progress since saving stopped is lost; free "
                             "some space before playing again.");
}

int play(const CommandLine& cl) {
    auto player = std::make_unique<PlayerStart>(start_for_player(cl));
    const PlayerStart& start = *player;
    engine::install_crash_handler(start.log_file ? start.log_file->descriptor() : -1);
    auto session = std::make_unique<GameSession>(start.session(cl));
    engine::Application& app = session->app();
    app.log().set_keep(false);
    app.audio().set_backend(engine::make_openal_backend(app.log()));
    auto window_options = std::make_unique<WindowOptions>();
    WindowOptions& options = *window_options;
    options.settings = app.settings();
    options.program_cache = start.folders.cache / "shaders";
    options.on_back = game_back_key;
    options.on_focus_lost = game_focus_lost;
    options.screenshot_folder = pictures_folder();
    // The next start opens the window as the player left it.
    options.on_window_left = [&app, file = start.folders.config / engine::Settings::file_name](
                                 const engine::Settings& left) {
        std::string error;
        if (!left.write_atomically(file, error)) {
            app.log().error(file.string() + ": cannot keep the window's size (" + error + ")");
        }
    };
#ifdef __EMSCRIPTEN__
    // The page's frames run on after this call is unwound, for as long as the page lives.
    static_cast<void>(session.release());
    static_cast<void>(window_options.release());
    static_cast<void>(player.release());
    if (cl.record.empty()) return run_windowed(app, options);
#else
    if (cl.record.empty()) {
        const int code = run_windowed(app, options);
        save_before_quitting(app.prefs());
        return code;
    }
#endif
    std::string error;
    auto recorder = ReplayRecorder::create(cl.record, error);
    if (!recorder) throw SessionError(error);
    recorder->begin(app, cl.seed, ReplayRecorder::Mode::window);
    options.recorder = recorder.get();
    const int code = run_windowed(app, options);
    app.set_frame_observer(nullptr);
    save_before_quitting(app.prefs());
    if (!recorder->finish(error)) throw SessionError(error);
    return code;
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
    if (cl.validate_levels || cl.soak_levels) {
        ValidatorOptions options;
        options.jobs = cl.jobs;
        options.report = cl.report;
        options.soak = cl.soak_levels;
        options.car = cl.car;
        return run_level_validator(options, std::cout);
    }
    if (!cl.replay.empty()) {
        ScenarioOptions options;
        options.script = cl.replay;
        options.replay = true;
        return run_scenario(options, std::cout);
    }
    if (cl.headless && cl.screenshot.empty()) {
        ScenarioOptions options = script_run(cl);
        options.record = cl.record;
        return run_scenario(options, std::cout);
    }
    if (!cl.script.empty() && cl.screenshot.empty()) {
        // The script in the window, then the game under the player's hands.
        ScenarioOptions options = script_run(cl);
        options.headless = false;
        options.window.emplace();
        options.window->program_cache = player_folders(cl.data_dir).cache / "shaders";
        options.window->screenshot_folder = pictures_folder();
        return run_scenario(options, std::cout);
    }
    if (!cl.screenshot.empty()) {
        try {
            return screenshot(cl);
        } catch (const SessionError& e) {
            std::fprintf(stderr, "conedrive: %s\n", e.what());
            return 2;
        }
    }
    try {
        return play(cl);
    } catch (const SessionError& e) {
        show_desktop_message("Cone Drive cannot start", e.what());
        return 2;
    }
}
