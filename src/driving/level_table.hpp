#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "driving/levels.hpp"

class Levelm;
class Formaptransforms;

// What the level files put into the game scene: the level rows with their courses, the
// map-camera pose of each row, and the floor textures the levels bring.
struct LevelTable {
    std::vector<levels> rows;
    std::vector<glm::vec3> mapcampos;
    std::vector<glm::vec3> mapcamrot;
    std::vector<std::string> floor_texs;  // distinct, in level order

    // Hands the table to the level manager and the map-camera holder.
    void install(Levelm& level_manager, Formaptransforms& map_transforms) const;
};
