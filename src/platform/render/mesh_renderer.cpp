#include "platform/render/mesh_renderer.hpp"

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
        materials_.front() = std::move(material);
    }
}

bool MeshRenderer::visible() const {
    return mesh_ != nullptr && active_and_enabled();
}

}  // namespace engine
