/*
 * Ties an object to the mesh and materials it is drawn with, and answers the questions drawing
 * asks: is it visible, and what box surely holds it. The mesh is a plain pointer that is not
 * owned, while the materials are shared.
 */
#include "platform/render/mesh_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_library.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

MeshRenderer::MeshRenderer(MeshShape shape, std::shared_ptr<Material> material)
    : mesh_(&MeshLibrary::get(shape)) {
    if (material) materials_.push_back(std::move(material));
}

MeshRenderer::MeshRenderer(const Mesh* mesh, std::shared_ptr<Material> material) : mesh_(mesh) {
    if (material) materials_.push_back(std::move(material));
}

void MeshRenderer::set_mesh(MeshShape shape) {
    mesh_ = &MeshLibrary::get(shape);
}

// Fills a missing or null first slot with a default material, so the result is never null; the new
// material stays in the list.
const std::shared_ptr<Material>& MeshRenderer::shared_material() {
    if (materials_.empty()) materials_.push_back(Material::make("Default"));
    if (!materials_.front()) materials_.front() = Material::make("Default");
    return materials_.front();
}

Material& MeshRenderer::material() {
    return *shared_material();
}

void MeshRenderer::set_material(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        // Only the first slot is replaced; the materials after it stay.
        materials_.front() = std::move(material);
    }
}

bool MeshRenderer::moving_box(glm::vec3& centre, glm::vec3& half) const {
    if (mesh_ == nullptr) return false;
    const Transform& t = object().transform();
    const Bounds& own = mesh_->bounds();
    // With a turning or scaling parent, the local position and scale alone would not give the
    // world box.
    if (own.empty() || !t.world_is_local()) return false;
    // The box's farthest corner from the object's origin, scaled: turned any way, the mesh
    // stays within that distance of the origin.
    const glm::vec3& s = t.local_scale();
    // A unit box scaled (2, 1, 1) gives distances 1, 0.5 and 0.5, a sum of squares of 1.5 and a
    // reach of about 1.225.
    float square = 0.0f;
    for (int a = 0; a < 3; ++a) {
        const float far = std::max(std::fabs(own.min[a]), std::fabs(own.max[a])) * std::fabs(s[a]);
        square += far * far;
    }
    // A hair over, so that rounding cannot put the exact box's edge outside.
    const float reach = std::sqrt(square) * 1.0001f;
    centre = t.position();
    half = glm::vec3(reach);
    return true;
}

bool MeshRenderer::visible() const {
    return mesh_ != nullptr && active_and_enabled();
}

}  // namespace engine
