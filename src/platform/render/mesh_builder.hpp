#pragma once
#include <glm/glm.hpp>

#include "platform/render/mesh.hpp"

// Flat and round parts for meshes built in code. The world is left-handed, so a front face
// winds counter-clockwise on screen while cross(b - a, c - a) points into the solid; every
// part here keeps to that.
namespace engine::mesh_builder {

// Which of the material's paint slots a part takes (Mesh::Vertex::paint), tinted by `color`.
constexpr glm::vec2 main_paint{1.0f, 0.0f};
constexpr glm::vec2 candy_paint{0.0f, 1.0f};
constexpr glm::vec2 no_paint{0.0f, 0.0f};

struct Style {
    glm::vec4 color{1.0f};
    glm::vec2 paint = main_paint;
};

// One flat quad, corners counter-clockwise seen from the side `normal` points to.
void add_quad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec3& normal, const Style& s,
              glm::vec2 uv0 = {0.0f, 0.0f}, glm::vec2 uv1 = {1.0f, 1.0f});
// The same, its normal worked out from the corners.
void add_quad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const Style& s);
void add_box(Mesh& m, const glm::vec3& center, const glm::vec3& size, const Style& s);
// A truncated cone about Y from (y0, r0) to (y1, r1), smooth sides, optional flat caps.
void add_frustum(Mesh& m, float y0, float r0, float y1, float r1, int segments, const Style& s,
                 bool bottom_cap, bool top_cap);

}  // namespace engine::mesh_builder
