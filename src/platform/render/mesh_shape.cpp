/*
 * Maps shapes to names and back through one table; a shape not in it reads as "box", while an
 * unknown name gives nullopt, and names must match exactly, letter case included.
 */
#include "platform/render/mesh_shape.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<MeshShape, std::string_view>, 3> names{{
    {MeshShape::box, "box"},
    {MeshShape::cylinder, "cylinder"},
    {MeshShape::plane, "plane"},
}};

}  // namespace

std::string_view mesh_shape_name(MeshShape shape) {
    for (const auto& [s, n] : names) {
        if (s == shape) return n;
    }
    return "box";
}

std::optional<MeshShape> mesh_shape_from_name(std::string_view name) {
    for (const auto& [s, n] : names) {
        if (n == name) return s;
    }
    return std::nullopt;
}

}  // namespace engine
