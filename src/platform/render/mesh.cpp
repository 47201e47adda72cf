/*
 * Grows a mesh vertex by vertex, keeping its bounds up to date, and merges in other meshes.
 */
#include "platform/render/mesh.hpp"

namespace engine {

std::uint32_t Mesh::add_vertex(const Vertex& v) {
    vertices_.push_back(v);
    bounds_.grow(v.position);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void Mesh::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void Mesh::append(const Mesh& other, const glm::mat4& m) {
    // Taken before any vertex is added: with 8 here, the other mesh's index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Keeps normals perpendicular under uneven scaling; `m` must be invertible.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex v : other.vertices_) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normal_matrix * v.normal);
        add_vertex(v);
    }
    for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
}

}  // namespace engine
