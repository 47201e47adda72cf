#pragma once
#include <chrono>

namespace engine {

// The real clock of the windowed frame loop. It measures frames and keeps them to the
// game's target frame rate and vertical-sync requests:
//  - vsync_count > 0: the swap waits for the display; where it cannot (no display to sync
//    to, as under Xvfb), frames are held to vsync_count / 60 s;
//  - vsync_count 0 and a target frame rate > 0: frames are held to 1 / target;
//  - otherwise frames run as fast as they come.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float max_frame_seconds = 0.1f;  // a stall never jumps the game further
    static constexpr double assumed_refresh_hz = 60.0;

    FrameClock() : last_(Clock::now()) {}

    // Seconds since the previous tick (the first: since construction), clamped.
    float tick();
    // Waits out the rest of this frame's budget.
    void pace(int target_frame_rate, int vsync_count);
    // The same after a frame that was not drawn (so no swap waited for the display), but an
    // input event ends the wait at once and stays queued. Never shorter than a refresh:
    // stepping a still screen faster shows nothing more.
    void wait_for_event(int target_frame_rate, int vsync_count);

    // The shortest a frame may be, in seconds; 0 for no limit.
    static double frame_budget(int target_frame_rate, int vsync_count);
    // How long to wait after a frame that took `elapsed` seconds.
    static double wait_for(double elapsed, int target_frame_rate, int vsync_count);

private:
    Clock::time_point last_;
    Clock::time_point frame_start_ = Clock::now();
};

}  // namespace engine
