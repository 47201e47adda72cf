#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The meshes the engine builds in code. Sizes are in the mesh's own metres, before the
// object's scale:
//  - box: a 1 m cube centred on the origin.
//  - cylinder: radius 0.5, height 1, centred, axis along Y.
//  - cone: a traffic cone standing on the origin, 0.45 x 0.75 x 0.45, with a square foot;
//    "_Color" paints the body; its two reflective bands stay white.
//  - plane: 10 x 10 m in XZ facing up, uv 0..1 across it.
//  - car: a saloon body 1.8 x 1.4 x 4.2 m standing on the origin, nose to +Z; "_CandyColor"
//    paints the lower body, "_Color" the cabin and roof; no wheels.
//  - wheel: radius 0.33, width 0.25, axle along X, centred.
//  - arrow: a flat ground arrow 1 m wide and 1.5 m long pointing to +Z, just above y = 0.
//  - flag: a 2 m pole on the origin with a cloth to +X.
//  - tree: a 1 m trunk under two tiers of foliage, 5 m tall and 3 m across, on the origin.
enum class MeshShape { box, cylinder, cone, plane, car, wheel, arrow, flag, tree };

std::string_view mesh_shape_name(MeshShape shape);
std::optional<MeshShape> mesh_shape_from_name(std::string_view name);

}  // namespace engine
