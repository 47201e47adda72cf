#include "driving/lfc.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "driving/tags.hpp"
#include "platform/base/log.hpp"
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

// Without a renderer (or once it is gone) an entry is marked by a negative size and counts as
// out of view.
void box_of(const engine::MeshRenderer* renderer, glm::vec3& centre, glm::vec3& half) {
    centre = glm::vec3(0.0f), half = glm::vec3(-1.0f);
    if (renderer == nullptr) return;
    const engine::Bounds box = renderer->world_bounds();
    if (!box.empty()) centre = box.center(), half = box.size() * 0.5f;
}

bool has_place(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::uint32_t cell_index(float v) {
    return v >= 0.0f ? static_cast<std::uint32_t>(std::min(v, 1023.0f)) : 0u;
}

// The ten bits of v, two zero bits after each.
std::uint64_t spread_bits(std::uint32_t v) {
    std::uint64_t x = v & 0x3ffu;
    x = (x | x << 16) & 0x030000ffu;
    x = (x | x << 8) & 0x0300f00fu;
    x = (x | x << 4) & 0x030c30c3u;
    x = (x | x << 2) & 0x09249249u;
    return x;
}

// Each slot's entry by index in the list. Slots follow a Morton curve through cubic cells
// over the boxes' centres, so that a run of consecutive slots covers a small part of the
// course; entries without a box go last.
std::vector<std::uint32_t> slot_order(const std::vector<glm::vec3>& centre,
                                      const std::vector<glm::vec3>& half) {
    const std::size_t n = centre.size();
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < n; ++i) {
        if (half[i].x >= 0.0f && has_place(centre[i])) {
            low = glm::min(low, centre[i]);
            high = glm::max(high, centre[i]);
        }
    }
    const glm::vec3 extent = high - low;
    const float widest = std::max({extent.x, extent.y, extent.z});
    const float scale = widest > 0.0f ? 1023.0f / widest : 0.0f;
    std::vector<std::uint64_t> keyed(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t key = 0xffffffffu;
        if (half[i].x >= 0.0f) {
            const glm::vec3 cell = (centre[i] - low) * scale;
            key = spread_bits(cell_index(cell.x)) | spread_bits(cell_index(cell.y)) << 1 |
                  spread_bits(cell_index(cell.z)) << 2;
        }
        keyed[i] = key << 32 | i;
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> order(n);
    for (std::size_t s = 0; s < n; ++s) order[s] = static_cast<std::uint32_t>(keyed[s]);
    return order;
}

}  // namespace

void LFC::on_start() {
    if (ControlTag.empty()) ControlTag = tags::finish_zone;
    if (DaCamera == nullptr) DaCamera = engine::Camera::main(scene());
    Populate(ControlTag);
}

void LFC::on_late_update() {
    Check(SearchMethod::Static);
}

void LFC::Populate(const std::string& Tag) {
    engine::log().trace("=================");
    SFCO = scene().find_all_by_tag(Tag);
    TotalObjects = static_cast<int>(SFCO.size());
    const std::size_t n = SFCO.size();
    std::vector<engine::MeshRenderer*> found(n);
    std::vector<glm::vec3> centre(n), half(n);
    for (std::size_t i = 0; i < n; ++i) {
        found[i] = SFCO[i]->get_component<engine::MeshRenderer>();
        box_of(found[i], centre[i], half[i]);
    }
    const std::vector<std::uint32_t> order = slot_order(centre, half);

    watches_ = std::make_unique<engine::TransformWatch[]>(n);
    moved_.clear();
    slot_.resize(n);
    renderers_.resize(n);
    boxes_.assign(n);
    in_view_.resize(n);
    shown_.resize(n);
    seen_.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        const std::size_t i = order[s];
        slot_[i] = static_cast<std::uint32_t>(s);
        renderers_[s] = found[i];
        boxes_.set(s, centre[i], half[i]);
        watches_[s].start(SFCO[i]->transform(), moved_, static_cast<std::uint32_t>(s));
    }
    switches_seen_ = scene().component_switches() + 1;  // the first pass reads every switch
}

void LFC::refresh_bounds(std::size_t slot) {
    glm::vec3 centre, half;
    box_of(renderers_[slot].get(), centre, half);
    boxes_.set(slot, centre, half);
}

// A moved object's box holds it however it turns (MeshRenderer::moving_box): what moves once
// tends to move every frame, and its exact box would cost the rotation's columns.
void LFC::refresh_moved(std::size_t slot) {
    glm::vec3 centre, half;
    const engine::MeshRenderer* renderer = renderers_[slot].get();
    if (renderer != nullptr && renderer->moving_box(centre, half)) {
        boxes_.set(slot, centre, half);
    } else {
        refresh_bounds(slot);
    }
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
        refresh_moved(w->id());
    }
    moved_.clear();
    // Nothing was switched or destroyed since the last pass: every renderer is as it left
    // them, so none needs a look.
    if (scene().component_switches() != switches_seen_) {
        for (std::size_t i = 0; i < renderers_.size(); ++i) {
            engine::MeshRenderer* renderer = renderers_[i].get();
            if (renderer == nullptr && boxes_.half_x(i) >= 0.0f) refresh_bounds(i);
            seen_[i] = renderer;
            shown_[i] = renderer != nullptr && renderer->enabled() ? 1 : 0;
        }
    }
    const engine::CameraFrustum planes = DaCamera->view_planes();
    VisibleObjects = static_cast<int>(planes.sees_grouped_boxes(boxes_, in_view_));
    const std::size_t n = in_view_.size();
    const std::uint8_t* view = in_view_.data();
    if (n > 0) OS = view[slot_[n - 1]] != 0;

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
