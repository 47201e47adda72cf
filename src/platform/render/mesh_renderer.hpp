#pragma once
#include <memory>
#include <vector>

#include "platform/render/bounds.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_shape.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

// Draws a mesh at its object's world pose with its materials. The component's enabled flag
// shows or hides it (view-volume culling switches it); the renderer draws enabled ones on
// active objects only. Only the first material is drawn; the rest are kept for the game.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshShape shape, std::shared_ptr<Material> material = nullptr);
    explicit MeshRenderer(const Mesh* mesh, std::shared_ptr<Material> material = nullptr);

    const Mesh* mesh() const { return mesh_; }
    void set_mesh(const Mesh* mesh) { mesh_ = mesh; }
    void set_mesh(MeshShape shape);

    // The first material; a renderer without one gets a white one here.
    Material& material();
    const std::shared_ptr<Material>& shared_material();
    void set_material(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>>& materials() { return materials_; }
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    // What is drawn: the first material, or nullptr (drawn white).
    const Material* draw_material() const {
        return materials_.empty() ? nullptr : materials_.front().get();
    }

    // The mesh's box in world space at the object's current pose; empty without a mesh.
    Bounds world_bounds() const {
        if (mesh_ == nullptr) return Bounds{};
        glm::mat3 basis;
        glm::vec3 origin;
        object().transform().world_basis(basis, origin);
        return mesh_->bounds().transformed(basis, origin);
    }
    // The centre and half size of a box that holds world_bounds() however the object turns,
    // from its position alone: looser, but with no rotation maths, for objects that move every
    // frame. False without a mesh box, or under parents that turn or scale the object, where
    // only world_bounds() will do.
    bool moving_box(glm::vec3& centre, glm::vec3& half) const;
    // Active, enabled and with a mesh.
    bool visible() const;

private:
    const Mesh* mesh_ = nullptr;
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
