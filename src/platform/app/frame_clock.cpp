/*
 * Measures the time between frames and holds the loop to a frame budget, by sleeping or by waiting
 * for an SDL event. Both waits count from the frame start that tick stamps, so tick comes first in
 * a frame.
 */
#include "platform/app/frame_clock.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {

float FrameClock::tick() {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    frame_start_ = now;
    // After a stall the excess time is dropped, not carried over, because last_ has already moved
    // on.
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(max_frame_seconds)));
}

double FrameClock::frame_budget(int target_frame_rate, int vsync_count) {
    // Vertical sync overrides the target rate; a count of 2 budgets two refresh intervals.
    if (vsync_count > 0) return vsync_count / assumed_refresh_hz;
    if (target_frame_rate > 0) return 1.0 / target_frame_rate;
    return 0.0;
}

double FrameClock::wait_for(double elapsed, int target_frame_rate, int vsync_count) {
    const double budget = frame_budget(target_frame_rate, vsync_count);
    if (budget <= 0.0) return 0.0;
    // A real vertical sync already spent most of the budget in the swap; only top it up
    // when the swap came back early by more than a millisecond.
    const double slack = vsync_count > 0 ? 0.001 : 0.0;
    // At a target of 50 without vertical sync the budget is 20 ms: 12 ms elapsed leaves 8, while
    // 25 gives no wait.
    const double left = budget - elapsed;
    return left > slack ? left : 0.0;
}

void FrameClock::pace(int target_frame_rate, int vsync_count) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - frame_start_).count();
    const double wait = wait_for(elapsed, target_frame_rate, vsync_count);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void FrameClock::wait_for_event(int target_frame_rate, int vsync_count) {
    const double budget =
        std::max(frame_budget(target_frame_rate, vsync_count), 1.0 / assumed_refresh_hz);
    const double elapsed = std::chrono::duration<double>(Clock::now() - frame_start_).count();
    // Rounded up, as 0.4 ms would otherwise become 0 and skip the wait.
    const int ms = static_cast<int>(std::ceil((budget - elapsed) * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace engine
