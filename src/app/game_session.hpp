#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/app/application.hpp"
#include "services/ads/ad_callbacks.hpp"

namespace engine {
class LogFile;
}  // namespace engine

// What a launch of the game needs to know.
struct SessionOptions {
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    bool headless = true;
    bool verbose = false;  // the game's diagnostic lines on the console too
    // Levels and ads.json; empty: found beside the binary or in the install prefix.
    std::filesystem::path content_dir;
    // Each store write goes to stdout as "saving KEY V" and, once on disk, "saved KEY V".
    bool report_writes = false;
    // settings.json's folder; empty: the data folder.
    std::filesystem::path config_dir;
    // Where the log's lines go besides the console (not owned); null: nowhere.
    engine::LogFile* log_file = nullptr;
};

namespace engine {
class LocalAnalyticsService;
class SimulatedAdService;
}  // namespace engine

// The game cannot start (its content or its data folder cannot be used); what() is one line
// for the player.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One launch of the game as a player's start makes it: the application context, the store
// in the data folder, the services, the scenes, and build index 0 loading.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Application& app() { return *app_; }
    // The concrete services of this launch, for scripts and the window's ad overlay.
    engine::SimulatedAdService& ads() { return *ads_; }
    engine::LocalAnalyticsService& analytics() { return *analytics_; }
    const SessionOptions& options() const { return options_; }

    // The application quits (its quit steps run) and starts again on the same data folder,
    // with every class-wide field of the game back at its start value. `while_closed` runs
    // between the two, when no file in the data folder is open.
    void relaunch(const std::function<void()>& while_closed = {});

private:
    void launch();
    void close();

    SessionOptions options_;
    std::unique_ptr<engine::Application> app_;
    engine::SimulatedAdService* ads_ = nullptr;
    AdCallbacks ad_callbacks_;
    engine::LocalAnalyticsService* analytics_ = nullptr;
};
