/*
 * Turns the current course into a top-down map while the component is enabled. Enabling finds the
 * course through Levelm, switches its renderers on, aims the camera and only then sizes the marks,
 * because their scale is read from the height the camera ended up at. Each late update switches
 * the renderers on again, refits when the camera's aspect differs from the one last fitted, and
 * moves the car mark; disabling hides both marks.
 */
#include "driving/map_marks.hpp"

#include <algorithm>
#include <cmath>

#include "driving/formaptransforms.hpp"
#include "driving/levelm.hpp"
#include "flow/panel.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

namespace {

// Above the tallest obstacle, so a mark is never hidden under one.
constexpr float mark_height = 1.3f;

void show_all_renderers(engine::SceneObject& object) {
    if (auto* renderer = object.get_component<engine::MeshRenderer>()) renderer->set_enabled(true);
    for (std::size_t i = 0; i < object.child_count(); ++i) show_all_renderers(*object.child(i));
}

// Meshes count only while active in the hierarchy, but a box collider counts either way, so a zone
// without a mesh still widens the area. A null object adds nothing.
void grow_by_meshes(engine::Bounds& into, const engine::SceneObject* object) {
    if (object == nullptr) return;
    if (const auto* renderer = object->get_component<engine::MeshRenderer>();
        renderer != nullptr && object->active_in_hierarchy()) {
        const engine::Bounds b = renderer->world_bounds();
        if (!b.empty()) {
            into.grow(b.min);
            into.grow(b.max);
        }
    }
    if (const auto* box = object->get_component<engine::BoxCollider>()) {
        into.grow(object->transform().position() - box->size * 0.5f);
        into.grow(object->transform().position() + box->size * 0.5f);
    }
    for (std::size_t i = 0; i < object->child_count(); ++i) grow_by_meshes(into, object->child(i));
}

// Null without a level manager or with an empty table: level_index() then gives 0, which names no
// row.
engine::SceneObject* shown_course() {
    Levelm* lm = Levelm::newinstance;
    if (lm == nullptr) return nullptr;
    const auto n = static_cast<std::size_t>(lm->level_index());
    return n < lm->Make_Level.size() ? lm->Make_Level[n].CourseRoot : nullptr;
}

}  // namespace

// Stays at 1 up to a height of 20, then grows in proportion: a height of 60 gives 3.
float MapMarks::mark_scale() const {
    return std::max(1.0f, object().transform().position().y * 0.05f);
}

void MapMarks::fit(const engine::SceneObject& course) {
    auto* camera = object().get_component<engine::Camera>();
    if (camera == nullptr) return;
    engine::Bounds area;
    // Child 0, whose marker sets Levelm switches, is left out of the area; child 2 is the zone
    // that on_enable() marks.
    grow_by_meshes(area, course.child(1));
    grow_by_meshes(area, course.child(2));
    if (Levelm* lm = Levelm::newinstance; lm != nullptr && lm->car != nullptr) {
        area.grow(lm->car->transform().position());
    }
    if (area.empty()) return;
    // The driving view was drawn a moment ago at the window's shape; this camera was not.
    if (const engine::Camera* driving = engine::Camera::main(scene());
        driving != nullptr && driving != camera) {
        camera->aspect = driving->aspect;
    }
    // Stored as read, before the fallback to 1, so that on_late_update() compares like with like
    // and does not refit every frame.
    fitted_aspect_ = camera->aspect;
    const float aspect = camera->aspect > 0.0f ? camera->aspect : 1.0f;
    const float tan_up = std::tan(glm::radians(camera->vertical_fov()) * 0.5f);
    const glm::vec3 size = area.size();
    // The course's own heading up the screen, or turned a quarter (to run left to right) when
    // that shows it larger.
    float yaw = 0.0f;
    if (const Formaptransforms* poses = Formaptransforms::newinstance; poses != nullptr) {
        const auto n = static_cast<std::size_t>(Levelm::newinstance->level_index());
        if (n < poses->mapcamrot.size()) yaw = poses->mapcamrot[n].y;
    }
    // Height at which a ground rectangle fills its share of the view; the tighter direction
    // decides. With tan_up 0.5 and aspect 2, 36 across by 14 up needs 20 either way, while 14
    // across by 36 up needs about 51.
    const auto height_for = [&](float across, float up) {
        return std::max(up * 0.5f / (tan_up * fill_up),
                        across * 0.5f / (tan_up * aspect * fill_across));
    };
    // Screen-up counts as z for yaws within 60 degrees of 0 or 180, otherwise as x, which swaps
    // the box's sides.
    const bool along_z = std::abs(std::cos(glm::radians(yaw))) >= 0.5f;
    const float across = along_z ? size.x : size.z;
    const float up = along_z ? size.z : size.x;
    const float as_built = height_for(across, up);
    const float turned = height_for(up, across);
    const float chosen_yaw = turned < as_built ? yaw - 90.0f : yaw;
    const glm::vec3 middle = area.center();
    // The height is added to the area's top, since nearer things look larger: if the top fits,
    // everything below it does too.
    object().transform().set_position(
        {middle.x, area.max.y + std::min(as_built, turned), middle.z});
    object().transform().set_euler_angles({90.0f, chosen_yaw, 0.0f});
}

void MapMarks::on_enable() {
    engine::SceneObject* course = shown_course();
    if (course == nullptr) return;
    show_all_renderers(*course);
    fit(*course);
    const float scale = mark_scale();
    if (engine::SceneObject* zone = course->child(2); zone && WIRED(finishmark)) {
        const engine::Transform& t = zone->transform();
        glm::vec3 size(4.0f);
        if (const auto* box = zone->get_component<engine::BoxCollider>()) size = box->size;
        // The zone's longer side, but at least twice the mark scale: at scale 3, a 4 by 5 zone
        // gets a mark 6 wide.
        const float across = std::max(std::max(size.x, size.z), 2.0f * scale);
        finishmark->transform().set_position({t.position().x, mark_height, t.position().z});
        finishmark->transform().set_rotation(t.rotation());
        finishmark->transform().set_local_scale({across, 0.05f, across});
        panel::show(finishmark);
    }
    if (WIRED(carmark)) {
        carmark->transform().set_local_scale({scale * 1.6f, 1.0f, scale * 1.6f});
        place_car_mark();
        panel::show(carmark);
    }
}

// After the culling's own late pass, which goes on against the driving camera while the
// map is up; once driving goes on, that camera moves and the culling looks again.
void MapMarks::on_late_update() {
    engine::SceneObject* course = shown_course();
    if (course != nullptr) show_all_renderers(*course);
    // The window changed shape while the map was up.
    const auto* camera = object().get_component<engine::Camera>();
    if (course != nullptr && camera != nullptr && camera->aspect != fitted_aspect_) fit(*course);
    place_car_mark();
}

void MapMarks::on_disable() {
    panel::hide(WIRED(carmark));
    panel::hide(WIRED(finishmark));
}

void MapMarks::place_car_mark() {
    Levelm* lm = Levelm::newinstance;
    if (WIRED(carmark) == nullptr || lm == nullptr || WIRED_IN(lm, car) == nullptr) return;
    const engine::Transform& car = lm->car->transform();
    const glm::vec3 f = car.forward();
    // Only the heading is kept, so the arrow lies flat when the car pitches or rolls; a car facing
    // +x gives 90.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // The arrow's middle over the body's middle, which need not be the car's origin.
    float ahead = 0.0f;
    if (const auto* body = lm->car->get_component<engine::BoxCollider>()) ahead = body->center.z;
    const glm::vec3 middle = car.position() + car.rotation() * glm::vec3(0.0f, 0.0f, ahead);
    carmark->transform().set_position({middle.x, mark_height + 0.05f, middle.z});
    carmark->transform().set_euler_angles({0.0f, yaw, 0.0f});
}

void MapMarks::describe(engine::TypeInfo& t) {
    t.field("carmark", &MapMarks::carmark);
    t.field("finishmark", &MapMarks::finishmark);
}
