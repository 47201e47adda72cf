/*
 * Starts, ends and restarts one run of the game around an application object. Launching first
 * checks the content folder, then builds the application and gives it the store, the settings,
 * analytics and ads, and last registers the scenes and loads the first one. Closing undoes this,
 * and a relaunch is a close and a launch with the same options. Failures that stop a launch come
 * out as SessionError.
 */
#include "app/game_session.hpp"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/content_folder.hpp"
#include "driving/level_loader.hpp"
#include "platform/ads/ad_config.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/analytics/local_analytics_service.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/class_field.hpp"
#include "scenes/register_scenes.hpp"

GameSession::GameSession(const SessionOptions& options) : options_(options) {
    launch();
}

// Members are destroyed in reverse order, so ad_callbacks_ would go before app_. Closing first
// ends the application while the listener registered with the ads still exists.
GameSession::~GameSession() {
    close();
}

void GameSession::launch() {
    // The game scene reads the levels again as it builds them; reading them here first keeps
    // a broken folder from ever running the game with a short table.
    std::string error;
    if (options_.content_dir.empty()) {
        const auto found = find_content_folder(error);
        if (!found) throw SessionError(error);
        // The folder found is kept in the options, so a relaunch uses it without searching again.
        options_.content_dir = *found;
    }
    std::vector<LevelDescription> levels;
    if (!read_level_folder(options_.content_dir / "levels", levels, error)) {
        throw SessionError("the levels could not be read: " + error);
    }
    app_ = std::make_unique<engine::Application>(options_.seed, options_.headless);
    app_->log().set_verbose(options_.verbose);
    app_->log().set_file(options_.log_file);
    try {
        app_->set_prefs(engine::PrefStore::open(options_.data_dir, app_->log()));
    } catch (const engine::PrefStoreError& e) {
        // With app_ empty again, close() returns at once after a failed relaunch.
        app_.reset();
        throw SessionError(e.what());
    }
    if (options_.report_writes) {
        // Unbuffered, so that a kill right after a write still leaves its line in the pipe.
        app_->prefs().set_write_observer([](std::string_view key, int value, bool saved) {
            std::fprintf(stdout, "%s %.*s %d\n", saved ? "saved" : "saving",
                         static_cast<int>(key.size()), key.data(), value);
            std::fflush(stdout);
        });
    }
    const std::filesystem::path config =
        options_.config_dir.empty() ? options_.data_dir : options_.config_dir;
    app_->set_settings(engine::Settings::load_or_create(config, app_->log()));
    app_->set_settings_keeper([log = &app_->log(), file = config / engine::Settings::file_name](
                                  const engine::Settings& s) {
        std::string error;
        if (!s.write_atomically(file, error))
            log->error(file.string() + ": cannot keep the settings (" + error + ")");
    });
    const engine::Settings& settings = app_->settings();
    auto analytics = std::make_unique<engine::LocalAnalyticsService>(
        *app_, app_->log(), options_.data_dir / engine::LocalAnalyticsService::file_name);
    // The plain pointer is taken before the move hands ownership to the application; it is good
    // only until close().
    analytics_ = analytics.get();
    app_->set_analytics(std::move(analytics));
    engine::AdConfig ad_config =
        engine::AdConfig::load(options_.content_dir / "ads.json", app_->log());
    ad_config.set_links(settings.store_page_url, settings.developer_page_url);
    auto ads = std::make_unique<engine::SimulatedAdService>(*app_, std::move(ad_config),
                                                            settings.ad_simulation);
    ads_ = ads.get();
    // A script says how each video ends; in a window the video's own countdown does.
    ads_->set_videos_end_by_themselves(!options_.headless);
    ads_->set_listener(&ad_callbacks_);
    app_->set_ads(std::move(ads));
    register_scenes(*app_, options_.content_dir / "levels");
    app_->load_scene(0);
}

void GameSession::close() {
    if (!app_) return;
    app_->shutdown();
    // Both pointers refer to services the application owned, so they are cleared before it goes.
    ads_ = nullptr;
    analytics_ = nullptr;
    app_.reset();
}

void GameSession::relaunch(const std::function<void()>& while_closed) {
    close();
    if (while_closed) while_closed();
    // Class-wide fields outlive the application object, so they are reset by hand, after the old
    // run's quit steps and before the new scenes read them.
    engine::ClassFieldBase::reset_all();
    launch();
}
