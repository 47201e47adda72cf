#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/mesh.hpp"

// A car body built from its proportions, in metres, origin on the ground between the
// wheels, nose along +Z. The lower body takes the material's "_CandyColor", the bonnet,
// boot lid, roof and pillars its "_Color", so one mesh serves every paint job; windows,
// bumpers and lamps keep their own colours. The wheels are separate objects.
struct CarModel {
    float length = 4.2f;
    float width = 1.8f;
    float sill = 0.33f;          // underside above the ground
    float body_height = 0.5f;    // sill to the bonnet line
    float cabin_height = 0.57f;  // bonnet line to the roof
    float cabin_length = 2.0f;   // at the waist
    float cabin_offset = -0.2f;  // cabin centre along Z; negative sits it towards the tail
    float bonnet_share = 0.55f;  // how much of the space ahead of the cabin the bonnet lid covers
    glm::vec4 glass{0.12f, 0.16f, 0.22f, 1.0f};
    glm::vec4 trim{0.1f, 0.1f, 0.11f, 1.0f};

    engine::Mesh build(std::string name = "car") const;
};
