#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/object_ref.hpp"

namespace engine {

class SceneObject;

// Remembers which pairs of objects touch from one physics step to the next, so that a new
// touch is told once: a pair that keeps touching is not told again, one that parts and
// touches again is. A pair is told only once it truly touches (`touching`); it is kept
// while Bullet still holds contact points for it (`near`), so a resting body does not
// flicker in and out.
class ContactTracker {
public:
    // Checked, since a pair may be told after one of its objects went.
    struct NewPair {
        ObjectRef<SceneObject> a;
        ObjectRef<SceneObject> b;
        bool trigger;
        glm::vec3 point;  // world space
    };

    // Room for a crowded moment from the start, so the lists do not grow during play.
    ContactTracker();

    // Reports one contact manifold of the step just taken. Any order, duplicates allowed.
    void observe(SceneObject* a, SceneObject* b, bool trigger, bool touching,
                 const glm::vec3& point);
    // Closes the step: pairs not observed have parted; new touching pairs are queued.
    void end_step();
    // Drops every pair with `object` (its body left the world), so a later touch is new.
    void forget(const SceneObject& object);
    // Moves the queued new pairs, oldest first, into `out` (emptied first).
    void take_new_pairs(std::vector<NewPair>& out);
    std::size_t live_pairs() const { return live_.size(); }

private:
    struct Seen {
        std::uintptr_t lo, hi;  // the two objects, ordered by address
        bool trigger;
        bool touching;
        SceneObject* a;
        SceneObject* b;
        glm::vec3 point;
    };
    // The key is the pair's addresses; the references tell when an address no longer
    // means the object that touched, so a new object in its place is not taken for it.
    struct Live {
        std::uintptr_t lo, hi;
        bool trigger;
        ObjectRef<SceneObject> a, b;
    };
    std::vector<Seen> seen_;
    std::vector<Live> live_;  // sorted
    std::vector<Live> next_;
    std::vector<NewPair> pending_;
};

}  // namespace engine
