#pragma once
#include <string_view>

#include "platform/render/mesh.hpp"

// The game's meshes, under these names in the engine's mesh library (level files name them
// so). Sizes are in the mesh's own metres, before the object's scale:
//  - cone: a traffic cone standing on the origin, 0.45 x 0.75 x 0.45, with a square foot;
//    "_Color" paints the body; its two reflective bands stay white.
//  - car: a saloon body 1.8 x 1.4 x 4.2 m standing on the origin, nose to +Z; "_CandyColor"
//    paints the lower body, "_Color" the cabin and roof; no wheels (CarModel{}).
//  - wheel: radius 0.33, width 0.25, axle along X, centred.
//  - arrow: a flat ground arrow 1 m wide and 1.5 m long pointing to +Z, just above y = 0.
//  - flag: a 2 m pole on the origin with a cloth to +X.
//  - tree: a 1 m trunk under two tiers of foliage, 5 m tall and 3 m across, on the origin.
enum class GameMesh { cone, car, wheel, arrow, flag, tree };

inline constexpr GameMesh all_game_meshes[] = {GameMesh::cone,  GameMesh::car,  GameMesh::wheel,
                                               GameMesh::arrow, GameMesh::flag, GameMesh::tree};

std::string_view game_mesh_name(GameMesh mesh);
engine::Mesh build_game_mesh(GameMesh mesh);
