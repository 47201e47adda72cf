#pragma once

namespace engine {

// The clocks a frame sees. The game clock is scaled by time_scale; real time is not.
class GameTime {
public:
    float delta_time() const { return delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    double time() const { return time_; }
    double real_time() const { return real_time_; }
    double time_since_scene_load() const { return time_ - scene_load_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }
    long frame_count() const { return frame_count_; }

    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
    int vsync_count() const { return vsync_count_; }
    void set_vsync_count(int count) { vsync_count_ = count; }

    // Moves both clocks on by one frame of `real_seconds`.
    void advance(float real_seconds) {
        unscaled_delta_ = real_seconds;
        delta_ = real_seconds * time_scale_;
        real_time_ += real_seconds;
        time_ += delta_;
        ++frame_count_;
    }
    void mark_scene_load() { scene_load_time_ = time_; }

private:
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    double time_ = 0.0;
    double real_time_ = 0.0;
    double scene_load_time_ = 0.0;
    float time_scale_ = 1.0f;
    long frame_count_ = 0;
    int target_frame_rate_ = -1;
    int vsync_count_ = 1;
};

}  // namespace engine
