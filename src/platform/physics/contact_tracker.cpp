/*
 * Turns the manifolds of one step into a queue of new touches. Observations gather unsorted;
 * closing the step sorts them and walks them beside the sorted pairs kept from the step before, so
 * each list is passed once. The queue grows over steps until it is taken.
 */
#include "platform/physics/contact_tracker.hpp"

#include <algorithm>
#include <tuple>

#include "platform/scene/scene_object.hpp"

namespace engine {

namespace {
template <class A, class B>
bool key_less(const A& x, const B& y) {
    return std::tie(x.lo, x.hi, x.trigger) < std::tie(y.lo, y.hi, y.trigger);
}
template <class A, class B>
bool key_equal(const A& x, const B& y) {
    return x.lo == y.lo && x.hi == y.hi && x.trigger == y.trigger;
}
}  // namespace

ContactTracker::ContactTracker() {
    constexpr std::size_t room = 64;
    seen_.reserve(room);
    live_.reserve(room);
    next_.reserve(room);
    pending_.reserve(room);
}

void ContactTracker::observe(SceneObject* a, SceneObject* b, bool trigger, bool touching,
                             const glm::vec3& point) {
    const auto pa = reinterpret_cast<std::uintptr_t>(a);
    const auto pb = reinterpret_cast<std::uintptr_t>(b);
    // The smaller address goes first, so (a, b) and (b, a) share one key; a and b keep the order
    // given.
    seen_.push_back({std::min(pa, pb), std::max(pa, pb), trigger, touching, a, b, point});
}

void ContactTracker::end_step() {
    // Bullet keeps one manifold per pair of shapes, so a pair may come several times.
    std::sort(seen_.begin(), seen_.end(), [](const Seen& x, const Seen& y) {
        if (key_less(x, y)) return true;
        if (key_less(y, x)) return false;
        return x.touching && !y.touching;  // the first of a run is a touching one if any
    });
    next_.clear();
    auto live = live_.begin();
    for (std::size_t i = 0; i < seen_.size();) {
        const Seen& first = seen_[i];
        std::size_t j = i + 1;
        while (j < seen_.size() && key_equal(seen_[j], first)) ++j;
        while (live != live_.end() && key_less(*live, first)) ++live;
        const bool was_live = live != live_.end() && key_equal(*live, first) && live->a && live->b;
        // A known pair stays while it is merely near. A pair that is near but has not touched yet
        // enters neither list, so its first real touch still counts as new.
        if (was_live) {
            next_.push_back(*live);
        } else if (first.touching) {
            next_.push_back({first.lo, first.hi, first.trigger, first.a, first.b});
        }
        if (!was_live && first.touching) {
            pending_.push_back({first.a, first.b, first.trigger, first.point});
        }
        i = j;
    }
    // next_ was filled in key order, so live_ stays sorted, as the next walk needs.
    live_.swap(next_);
    seen_.clear();
}

// Pairs already queued stay queued.
void ContactTracker::forget(const SceneObject& object) {
    const auto p = reinterpret_cast<std::uintptr_t>(&object);
    std::erase_if(live_, [p](const Live& l) { return l.lo == p || l.hi == p; });
}

void ContactTracker::take_new_pairs(std::vector<NewPair>& out) {
    out.clear();
    out.swap(pending_);
}

}  // namespace engine
