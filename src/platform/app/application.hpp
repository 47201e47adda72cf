#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/app/calendar.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/base/handset.hpp"
#include "platform/base/link_opener.hpp"
#include "platform/base/log.hpp"
#include "platform/base/notification_queue.hpp"
#include "platform/base/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/time/game_time.hpp"
#include "platform/vehicle/vehicle_context.hpp"

namespace engine {

class PrefStore;
class AdService;
class AnalyticsService;

using SceneBuilder = std::function<void(Scene&)>;

// The engine's one application context: clocks, log, randomness, the store, the loaded
// scene and the services the game reaches. Exactly one exists while the game runs.
class Application final : public NotificationQueue {
public:
    static constexpr float headless_frame_seconds = 1.0f / 60.0f;

    Application(std::uint64_t seed, bool headless);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    static Application& current() { return *current_; }
    static bool exists() { return current_ != nullptr; }

    Log& log() { return log_; }
    GameTime& time() { return time_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    // The store is opened with this application's log, then handed over.
    void set_prefs(std::unique_ptr<PrefStore> prefs);
    LinkOpener& links() { return links_; }
    Handset& handset() { return handset_; }
    Calendar& calendar() { return calendar_; }
    AudioSystem& audio() { return audio_; }
    // What the keyboard and pads hold this frame, and how every car is steered.
    DrivingKeys& driving_keys() { return vehicles_.keys; }
    VehicleSettings& vehicle_settings() { return vehicles_.settings; }
    // The player's settings: as read at launch, then as the options change them. Setting
    // them applies the volumes to the mix.
    const Settings& settings() const { return settings_; }
    void set_settings(Settings settings);
    // Where kept settings go (settings.json); none: they live until the game quits.
    void set_settings_keeper(std::function<void(const Settings&)> keeper) {
        settings_keeper_ = std::move(keeper);
    }
    // The options' change: applied at once, and written for the next start when `keep`.
    void change_settings(const std::function<void(Settings&)>& change, bool keep = true);
    void keep_settings();
    // A wait for the player to choose a key: the next key pressed in the window (Escape too)
    // goes to `taker` alone, and the wait is over.
    void capture_next_key(std::function<void(int scancode)> taker) {
        key_taker_ = std::move(taker);
    }
    void stop_capturing_key() { key_taker_ = nullptr; }
    bool capturing_key() const { return static_cast<bool>(key_taker_); }
    // A key pressed in the window; true when a wait took it.
    bool deliver_key(int scancode);
    // The ad and analytics services; none until the app layer installs them.
    AdService* ads() { return ads_.get(); }
    void set_ads(std::unique_ptr<AdService> ads);
    AnalyticsService* analytics() { return analytics_.get(); }
    void set_analytics(std::unique_ptr<AnalyticsService> analytics);
    // Names of the game's component types, fields and handlers for scripts.
    TypeRegistry& types() { return types_; }
    bool headless() const { return headless_; }

    void register_scene(int build_index, SceneBuilder build);
    // The current scene is replaced at the next frame boundary.
    bool has_scene(int build_index) const { return builders_.contains(build_index); }
    void load_scene(int build_index);
    bool load_pending() const { return pending_load_ >= 0; }
    Scene* scene() { return scene_.get(); }
    int scene_index() const { return scene_ ? scene_->build_index() : -1; }

    // The game's one frame; nothing else steps a scene. Its order is written at its
    // definition.
    void frame(float real_seconds);
    // Told of every frame just before it steps, with its seconds: a recording of the run
    // writes the inputs the frame is about to read.
    void set_frame_observer(std::function<void(float real_seconds)> observer) {
        frame_observer_ = std::move(observer);
    }
    void run_headless_frames(int count);
    // Queued from any thread; run on the frame loop after the physics phase.
    void post(std::function<void()> notification) override;

    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // The quit steps of every component, then the scene goes.
    void shutdown();

private:
    void apply_pending_load();
    void deliver_notifications();

    static inline Application* current_ = nullptr;
    Log log_;
    GameTime time_;
    Random random_;
    std::unique_ptr<PrefStore> prefs_;
    LinkOpener links_;
    Handset handset_;
    Calendar calendar_;
    AudioSystem audio_;
    Settings settings_;
    std::function<void(const Settings&)> settings_keeper_;
    std::function<void(int)> key_taker_;
    VehicleContext vehicles_{log_};
    TypeRegistry types_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    bool headless_;
    std::map<int, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    int pending_load_ = -1;
    bool quit_requested_ = false;
    std::function<void(float)> frame_observer_;
    bool shut_down_ = false;
    std::mutex notifications_mutex_;
    std::vector<std::function<void()>> notifications_;
    std::vector<std::function<void()>> delivering_;
};

// Shorthands for game code.
inline Application& app() {
    return Application::current();
}
inline GameTime& game_time() {
    return Application::current().time();
}

}  // namespace engine
