#include "platform/app/application.hpp"

#include <malloc.h>

#include <stdexcept>
#include <string>

#include "platform/ads/ad_service.hpp"
#include "platform/analytics/analytics_service.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/prefs/pref_store.hpp"

namespace engine {

Application::Application(std::uint64_t seed, bool headless)
    : random_(seed), prefs_(std::make_unique<PrefStore>()), links_(log_), headless_(headless) {
    if (current_ != nullptr) throw std::logic_error("a second Application was created");
    current_ = this;
    // Blocks of 128 KB and more go straight to the system and back. glibc otherwise raises
    // that threshold each time such a block is freed, so the start-up's big scratch (font
    // bitmaps, atlas pieces, painted textures) would stay resident for the whole run.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    links_.set_headless(headless);
    notifications_.reserve(16);
    delivering_.reserve(16);
}

Application::~Application() {
    shutdown();
    current_ = nullptr;
}

void Application::set_prefs(std::unique_ptr<PrefStore> prefs) {
    prefs_ = std::move(prefs);
}

void Application::set_settings(Settings settings) {
    settings_ = std::move(settings);
    audio_.set_gain(AudioGroup::music, static_cast<float>(settings_.music_volume) / 100.0f);
    audio_.set_gain(AudioGroup::effects, static_cast<float>(settings_.effects_volume) / 100.0f);
}

void Application::change_settings(const std::function<void(Settings&)>& change, bool keep) {
    Settings changed = settings_;
    change(changed);
    set_settings(std::move(changed));
    if (keep) keep_settings();
}

void Application::keep_settings() {
    if (settings_keeper_) settings_keeper_(settings_);
}

bool Application::deliver_key(int scancode) {
    if (!key_taker_) return false;
    // Moved out first: the taker may start the next wait.
    auto taker = std::move(key_taker_);
    key_taker_ = nullptr;
    taker(scancode);
    return true;
}

void Application::set_ads(std::unique_ptr<AdService> ads) {
    ads_ = std::move(ads);
}

void Application::set_analytics(std::unique_ptr<AnalyticsService> analytics) {
    analytics_ = std::move(analytics);
}

void Application::register_scene(int build_index, SceneBuilder build) {
    builders_[build_index] = std::move(build);
}

void Application::load_scene(int build_index) {
    if (builders_.find(build_index) == builders_.end()) {
        log_.error("No scene is registered with build index " + std::to_string(build_index));
        return;
    }
    pending_load_ = build_index;
}

void Application::apply_pending_load() {
    const int index = pending_load_;
    pending_load_ = -1;
    if (scene_) scene_->unload();
    scene_.reset();
    scene_ = std::make_unique<Scene>(time_, index, &log_, &random_);
    scene_->system<AudioOutput>().audio = &audio_;
    time_.mark_scene_load();
    scene_->begin_build();
    builders_.at(index)(*scene_);
    scene_->end_build();
}

// The order of a frame:
//  1. the scene change, if one is due: the old scene's disable and destroy steps, then the
//     new scene's build with its create and enable steps;
//  2. the clocks move on by `real_seconds` (the game clock scaled);
//  3. physics fixed steps, then their contacts and trigger entries;
//  4. the ad service's update, then the queued service notifications;
//  5. starts of every component enabled since the last frame;
//  6. frame steps;
//  7. due delayed calls, then due sequence resumptions;
//  8. after-frame steps;
//  9. queued destruction (disable and destroy steps, then the objects go).
// Drawing follows in the window loop.
void Application::frame(float real_seconds) {
    if (frame_observer_) frame_observer_(real_seconds);
    if (pending_load_ >= 0) apply_pending_load();
    time_.advance(real_seconds);
    if (scene_) scene_->run_systems();
    if (ads_) ads_->update(real_seconds);
    deliver_notifications();
    if (!scene_) return;
    scene_->run_starts();
    scene_->run_updates();
    scene_->fire_due_calls();
    scene_->resume_sequences();
    scene_->run_late_updates();
    scene_->apply_destroy_queue();
}

void Application::run_headless_frames(int count) {
    for (int i = 0; i < count; ++i) frame(headless_frame_seconds);
}

void Application::post(std::function<void()> notification) {
    std::lock_guard lock(notifications_mutex_);
    notifications_.push_back(std::move(notification));
}

void Application::deliver_notifications() {
    {
        std::lock_guard lock(notifications_mutex_);
        if (notifications_.empty()) return;
        delivering_.swap(notifications_);
    }
    for (auto& n : delivering_) n();
    delivering_.clear();
}

void Application::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    if (scene_) {
        scene_->quit();
        scene_->unload();
        scene_.reset();
    }
}

Log& log() {
    return Application::current().log();
}

}  // namespace engine
