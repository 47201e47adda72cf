#pragma once
#include <array>

namespace engine {

// How many canvas pixels a page unit may have in the browser: at most 2 (a phone's 3x
// screen costs more than it shows), stepped down by a half, to no fewer than 1, whenever the
// median of the last 60 frames is slower than 40 a second, so a small device keeps its frame
// rate. It never steps back up, so the picture does not pump between sizes.
class PageResolution {
public:
    static constexpr double max_ratio = 2.0;
    static constexpr double min_ratio = 1.0;
    static constexpr double step = 0.5;
    static constexpr int frames = 60;
    static constexpr float slow_frame_seconds = 1.0f / 40.0f;

    double ratio_cap() const { return cap_; }
    // One frame's seconds; true when the cap has just stepped down.
    bool record(float seconds);

private:
    std::array<float, frames> seen_{};
    int count_ = 0;
    double cap_ = max_ratio;
};

}  // namespace engine
