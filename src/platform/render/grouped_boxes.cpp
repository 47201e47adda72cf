#include "platform/render/grouped_boxes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// a <= b, where std::min and std::max would keep the bound as it is: equal zeros of
// different signs would not be.
bool within(float a, float b) {
    return a < b || (a == b && std::signbit(a) == std::signbit(b));
}
}  // namespace

void GroupedBoxes::assign(std::size_t count) {
    for (auto* list : {&cx_, &cy_, &cz_}) list->assign(count, 0.0f);
    for (auto* list : {&hx_, &hy_, &hz_}) list->assign(count, -1.0f);
    const std::size_t groups = (count + group_size - 1) / group_size;
    for (int a = 0; a < 3; ++a) {
        min_[a].assign(groups, 0.0f);
        max_[a].assign(groups, 0.0f);
        far_[a].assign(groups, -1.0f);
    }
}

void GroupedBoxes::set(std::size_t i, const glm::vec3& center, const glm::vec3& half_size) {
    cx_[i] = center.x, cy_[i] = center.y, cz_[i] = center.z;
    hx_[i] = half_size.x, hy_[i] = half_size.y, hz_[i] = half_size.z;
    if (!(half_size.x >= 0.0f)) return;  // no box: the pass never sees it, whatever its group

    const std::size_t g = i / group_size;
    // With a negative size along y or z the pass's value for the box still lies between those
    // at the corners of c - |h| and c + |h|.
    const glm::vec3 reach(std::fabs(half_size.x), std::fabs(half_size.y), std::fabs(half_size.z));
    glm::vec3 low = center - reach, high = center + reach;
    // A mover keeps to its group's box once it has been round its route: nothing grows, to
    // the bit. Any NaN fails these tests; so does a group with no box yet, whose corners are
    // both at 0. Most often the box is well inside, which the strict test settles alone.
    if (min_[0][g] < low.x && min_[1][g] < low.y && min_[2][g] < low.z && high.x < max_[0][g] &&
        high.y < max_[1][g] && high.z < max_[2][g]) {
        return;
    }
    if (far_[0][g] >= 0.0f && within(min_[0][g], low.x) && within(min_[1][g], low.y) &&
        within(min_[2][g], low.z) && within(high.x, max_[0][g]) && within(high.y, max_[1][g]) &&
        within(high.z, max_[2][g])) {
        return;
    }
    const bool poisoned = std::isnan(min_[0][g]);
    const bool fresh = far_[0][g] < 0.0f;
    bool number = true;
    for (int a = 0; a < 3; ++a) number = number && !std::isnan(low[a]) && !std::isnan(high[a]);
    for (int a = 0; a < 3; ++a) {
        if (poisoned || !number) {
            // A NaN would drop out of min and max unseen; a group holding one is never settled
            // wholesale.
            const float nan = std::numeric_limits<float>::quiet_NaN();
            min_[a][g] = max_[a][g] = far_[a][g] = nan;
            continue;
        }
        if (!fresh) low[a] = std::min(low[a], min_[a][g]), high[a] = std::max(high[a], max_[a][g]);
        min_[a][g] = low[a];
        max_[a][g] = high[a];
        far_[a][g] = std::max(std::abs(low[a]), std::abs(high[a]));
    }
}

GroupedBoxes::Groups GroupedBoxes::groups() const {
    return {min_[0], min_[1], min_[2], max_[0], max_[1], max_[2], far_[0], far_[1], far_[2]};
}

}  // namespace engine
