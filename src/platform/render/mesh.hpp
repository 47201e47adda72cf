#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bounds.hpp"

namespace engine {

// Triangles in the mesh's own space, built in code. Each vertex says how much of the
// material's two paint slots it takes: paint.x of "_Color", paint.y of "_CandyColor", the
// rest of plain white; the result is tinted by the vertex colour (windows, tyres, stripes).
class Mesh {
public:
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
        glm::vec2 paint{1.0f, 0.0f};
    };

    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangle_count() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }

    std::uint32_t add_vertex(const Vertex& v);
    void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends another mesh moved by `m` (normals follow), e.g. the parts of a car.
    void append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f));

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace engine
