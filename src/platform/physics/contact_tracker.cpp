#include "platform/physics/contact_tracker.hpp"

namespace engine {

void ContactTracker::observe(SceneObject*, SceneObject*, bool, bool, const glm::vec3&) {}
void ContactTracker::end_step() {}
void ContactTracker::forget(const SceneObject&) {}
std::vector<ContactTracker::NewPair> ContactTracker::take_new_pairs() {
    return {};
}

}  // namespace engine
