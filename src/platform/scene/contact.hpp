#pragma once

namespace engine {

class SceneObject;

// What a component learns of a new contact or trigger entry: the other object (its tag and
// name through it), and the point of first touch in world space.
struct Contact {
    SceneObject* other = nullptr;
    float point[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace engine
