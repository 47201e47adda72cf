#pragma once
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

// One row of the level table; the row index is the level index.
struct levels {
    engine::SceneObject* CourseRoot = nullptr;  // obstacles, finish zone and marker sets
    glm::vec3 Spawn_Position{0.0f};             // world units
};
