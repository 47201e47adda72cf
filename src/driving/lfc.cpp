#include "driving/lfc.hpp"

#include "platform/app/application.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/camera_frustum.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

namespace {

// Approximate equality as scene tools compare poses: a hundred-thousandth of a unit, and
// rotations whose dot product is within a millionth of 1.
bool same_position(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
bool same_rotation(const glm::quat& a, const glm::quat& b) {
    return glm::dot(a, b) > 1.0f - 1e-6f;
}

}  // namespace

void LFC::on_start() {
    if (ControlTag.empty()) ControlTag = "Respawn";
    if (DaCamera == nullptr) DaCamera = engine::Camera::main(scene());
    Populate(ControlTag);
}

void LFC::on_late_update() {
    Check(SearchMethod::Static);
}

void LFC::Populate(const std::string& Tag) {
    engine::log().info("=================");
    SFCO = scene().find_all_by_tag(Tag);
    TotalObjects = static_cast<int>(SFCO.size());
    const std::size_t n = SFCO.size();
    renderers_.resize(n);
    versions_.resize(n);
    for (auto* list : {&cx_, &cy_, &cz_, &hx_, &hy_, &hz_}) list->resize(n);
    in_view_.resize(n);
    live_.resize(n);
    transforms_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        renderers_[i] = SFCO[i]->get_component<engine::MeshRenderer>();
        transforms_[i] = &SFCO[i]->transform();
        refresh_bounds(i);
    }
}

void LFC::refresh_bounds(std::size_t i) {
    engine::MeshRenderer* renderer = renderers_[i].get();
    // Without a renderer (or once it is gone) the entry is marked by a negative size and
    // counts as out of view.
    glm::vec3 centre(0.0f), half(-1.0f);
    if (renderer != nullptr) {
        versions_[i] = renderer->object().transform().world_version();
        const engine::Bounds box = renderer->world_bounds();
        if (!box.empty()) centre = box.center(), half = box.size() * 0.5f;
    }
    cx_[i] = centre.x, cy_[i] = centre.y, cz_[i] = centre.z;
    hx_[i] = half.x, hy_[i] = half.y, hz_[i] = half.z;
}

void LFC::Check(SearchMethod Mode) {
    if (DaCamera == nullptr) return;
    const glm::vec3 position = DaCamera->position();
    const glm::quat rotation = DaCamera->rotation();
    if (same_position(position, LP) && same_rotation(rotation, LR)) return;
    LP = position;
    LR = rotation;
    if (Mode == SearchMethod::Normal) Populate(ControlTag);

    // One look at each reference per pass: nothing is destroyed before the pass ends.
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        engine::MeshRenderer* renderer = renderers_[i].get();
        live_[i] = renderer;
        if (renderer == nullptr || transforms_[i]->world_version() != versions_[i]) {
            refresh_bounds(i);
        }
    }
    const engine::CameraFrustum planes = DaCamera->view_planes();
    planes.sees_boxes({cx_, cy_, cz_, hx_, hy_, hz_}, in_view_);

    VisibleObjects = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        OS = in_view_[i] != 0 && hx_[i] >= 0.0f;
        VisibleObjects += OS ? 1 : 0;
        engine::MeshRenderer* renderer = live_[i];
        if (renderer != nullptr && renderer->enabled() != OS) renderer->set_enabled(OS);
    }
}

void LFC::describe(engine::TypeInfo& t) {
    t.field("DaCamera", &LFC::DaCamera);
    t.field("SFCO", &LFC::SFCO);
    t.method("Populate", &LFC::Populate);
}
