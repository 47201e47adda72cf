#pragma once

#include "platform/scene/object_ref.hpp"

namespace engine {

class SceneObject;

// What a component learns of a new contact or trigger entry: the other object (its tag and
// name through it), and the point of first touch in world space.
struct Contact {
    ObjectRef<SceneObject> other;
    float point[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace engine
