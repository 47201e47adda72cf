#include "presentation/garage_view.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void GarageView::on_late_update() {
    auto* camera = object().get_component<engine::Camera>();
    if (camera == nullptr) return;
    const bool showing = menu != nullptr && menu->active_in_hierarchy() && car != nullptr;
    if (camera->enabled() != showing) camera->set_enabled(showing);
    if (!showing) return;
    // Real time, so the car keeps turning while a dialog over the menu pauses the game.
    angle_ = std::fmod(angle_ + turn_speed * scene().time().unscaled_delta_time(), 360.0f);
    const engine::Transform& t = car->transform();
    const glm::vec3 centre = t.position() + glm::vec3(0.0f, 0.7f, 0.0f);
    const float a = glm::radians(angle_);
    glm::vec3 ahead = t.forward();
    ahead.y = 0.0f;
    const float yaw = glm::length(ahead) > 1e-4f ? std::atan2(ahead.x, ahead.z) : 0.0f;
    const glm::vec3 round{std::sin(yaw + a), 0.0f, std::cos(yaw + a)};
    const glm::vec3 eye = centre + round * distance + glm::vec3(0.0f, height - 0.7f, 0.0f);
    engine::Transform& mine = object().transform();
    mine.set_position(eye);
    // Aimed a little below the car, so it sits in the band between the title and Play.
    const glm::vec3 aim = centre - glm::vec3(0.0f, 0.9f, 0.0f) - eye;
    mine.set_rotation(glm::quatLookAtLH(glm::normalize(aim), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void GarageView::describe(engine::TypeInfo& t) {
    t.field("menu", &GarageView::menu);
    t.field("car", &GarageView::car);
}
