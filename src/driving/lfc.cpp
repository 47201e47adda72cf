#include "driving/lfc.hpp"

#include <algorithm>
#include <cstring>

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
    watches_ = std::make_unique<engine::TransformWatch[]>(n);
    moved_.clear();
    renderers_.resize(n);
    for (auto* list : {&cx_, &cy_, &cz_, &hx_, &hy_, &hz_}) list->resize(n);
    in_view_.resize(n);
    shown_.resize(n);
    seen_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        renderers_[i] = SFCO[i]->get_component<engine::MeshRenderer>();
        watches_[i].start(SFCO[i]->transform(), moved_, static_cast<std::uint32_t>(i));
        refresh_bounds(i);
    }
    switches_seen_ = scene().component_switches() + 1;  // the first pass reads every switch
}

void LFC::refresh_bounds(std::size_t i) {
    engine::MeshRenderer* renderer = renderers_[i].get();
    // Without a renderer (or once it is gone) the entry is marked by a negative size and
    // counts as out of view.
    glm::vec3 centre(0.0f), half(-1.0f);
    if (renderer != nullptr) {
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

    for (engine::TransformWatch* w : moved_) {
        w->rearm();
        refresh_bounds(w->id());
    }
    moved_.clear();
    // Nothing was switched or destroyed since the last pass: every renderer is as it left
    // them, so none needs a look.
    if (scene().component_switches() != switches_seen_) {
        for (std::size_t i = 0; i < renderers_.size(); ++i) {
            engine::MeshRenderer* renderer = renderers_[i].get();
            if (renderer == nullptr && hx_[i] >= 0.0f) refresh_bounds(i);
            seen_[i] = renderer;
            shown_[i] = renderer != nullptr && renderer->enabled() ? 1 : 0;
        }
    }
    const engine::CameraFrustum planes = DaCamera->view_planes();
    VisibleObjects = static_cast<int>(planes.sees_boxes({cx_, cy_, cz_, hx_, hy_, hz_}, in_view_));
    const std::size_t n = in_view_.size();
    const std::uint8_t* view = in_view_.data();
    if (n > 0) OS = view[n - 1] != 0;

    // Only renderers whose side of the view changed are touched; eight entries are compared
    // at a time, as most do not change.
    std::uint8_t* shown = shown_.data();
    for (std::size_t i = 0; i < n; i += 8) {
        const std::size_t end = std::min(i + 8, n);
        if (end == i + 8) {
            std::uint64_t now = 0, before = 0;
            std::memcpy(&now, view + i, 8);
            std::memcpy(&before, shown + i, 8);
            if (now == before) continue;
        }
        for (std::size_t j = i; j < end; ++j) {
            if (view[j] == shown[j]) continue;
            shown[j] = view[j];
            if (engine::MeshRenderer* renderer = seen_[j]) renderer->set_enabled(view[j] != 0);
        }
    }
    switches_seen_ = scene().component_switches();
}

void LFC::describe(engine::TypeInfo& t) {
    t.field("DaCamera", &LFC::DaCamera);
    t.field("SFCO", &LFC::SFCO);
    t.method("Populate", &LFC::Populate);
}
