#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

// One row of the level table; the row index is the level index.
struct levels {
    engine::SceneObject* CourseRoot = nullptr;  // obstacles, finish zone and marker sets
    glm::vec3 Spawn_Position{0.0f};             // world units
    // Texture ids the floor draws from for this level, its family's own; empty: the level
    // manager's whole `floor_texs`.
    std::vector<std::string> Floor_Texs;
};
