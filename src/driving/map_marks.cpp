#include "driving/map_marks.hpp"

#include <algorithm>
#include <cmath>

#include "driving/levelm.hpp"
#include "flow/panel.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

namespace {

// Above the tallest obstacle, so a mark is never hidden under one.
constexpr float mark_height = 1.3f;

void show_all_renderers(engine::SceneObject& object) {
    if (auto* renderer = object.get_component<engine::MeshRenderer>()) renderer->set_enabled(true);
    for (std::size_t i = 0; i < object.child_count(); ++i) show_all_renderers(*object.child(i));
}

engine::SceneObject* shown_course() {
    Levelm* lm = Levelm::newinstance;
    if (lm == nullptr) return nullptr;
    const auto n = static_cast<std::size_t>(lm->level_index());
    return n < lm->Make_Level.size() ? lm->Make_Level[n].CourseRoot : nullptr;
}

}  // namespace

float MapMarks::mark_scale() const {
    return std::max(1.0f, object().transform().position().y * 0.05f);
}

void MapMarks::on_enable() {
    engine::SceneObject* course = shown_course();
    if (course == nullptr) return;
    show_all_renderers(*course);
    const float scale = mark_scale();
    if (engine::SceneObject* zone = course->child(2); zone && WIRED(finishmark)) {
        const engine::Transform& t = zone->transform();
        glm::vec3 size(4.0f);
        if (const auto* box = zone->get_component<engine::BoxCollider>()) size = box->size;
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
    if (engine::SceneObject* course = shown_course()) show_all_renderers(*course);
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
