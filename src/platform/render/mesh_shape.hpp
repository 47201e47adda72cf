#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The meshes the engine builds in code. Sizes are in the mesh's own metres, before the
// object's scale:
//  - box: a 1 m cube centred on the origin.
//  - cylinder: radius 0.5, height 1, centred, axis along Y.
//  - plane: 10 x 10 m in XZ facing up, uv 0..1 across it.
enum class MeshShape { box, cylinder, plane };

std::string_view mesh_shape_name(MeshShape shape);
std::optional<MeshShape> mesh_shape_from_name(std::string_view name);

}  // namespace engine
