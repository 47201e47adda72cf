#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.hpp"

namespace engine {

class Scene;
class Camera;

// What one drawn mesh needs beyond its mesh: where it is and how it is painted.
struct DrawInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};                     // "_Color"
    glm::vec4 candy_color{1.0f};               // "_CandyColor"
    glm::vec4 tiling{1.0f, 1.0f, 0.0f, 0.0f};  // x, y the tiling, z the glow
};

// Every instance of one mesh with one texture: a single instanced draw.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    std::string texture;  // empty: untextured
    std::vector<DrawInstance> instances;
};

// The mesh renderers a camera sees this frame, grouped so that a level of hundreds of
// obstacles made of a handful of meshes is a handful of draws. Materials differ per instance
// (colours, tiling) without splitting a batch; only the mesh and the texture do.
class RenderQueue {
public:
    // Without a camera nothing is culled.
    void collect(const Scene& scene, const Camera* camera);
    void clear();

    // Batches in the order their first instance was met; some may be empty.
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t batch_count() const;  // non-empty ones
    std::size_t drawn() const { return drawn_; }
    std::size_t culled() const { return culled_; }

private:
    DrawBatch& batch_for(const Mesh* mesh, const std::string& texture);
    void collect_particles(const Scene& scene);

    std::vector<DrawBatch> batches_;
    std::size_t last_ = 0;
    std::size_t drawn_ = 0;
    std::size_t culled_ = 0;
};

}  // namespace engine
