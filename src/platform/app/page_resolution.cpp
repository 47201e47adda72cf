#include "platform/app/page_resolution.hpp"

#include <algorithm>

namespace engine {

bool PageResolution::record(float seconds) {
    if (cap_ <= min_ratio) return false;
    seen_[static_cast<std::size_t>(count_++)] = seconds;
    if (count_ < frames) return false;
    count_ = 0;
    // The median, so a tab coming back from the background (one long frame) does not count.
    std::nth_element(seen_.begin(), seen_.begin() + frames / 2, seen_.end());
    if (seen_[frames / 2] <= slow_frame_seconds) return false;
    cap_ = std::max(min_ratio, cap_ - step);
    return true;
}

}  // namespace engine
