/*
 * Publishes the latest created instance through current and reports its object's present pose as
 * the desired one.
 */
#include "platform/render/follow_camera.hpp"

#include "platform/scene/scene_object.hpp"

namespace engine {

void FollowCamera::snap() {}
glm::vec3 FollowCamera::desired_position() const {
    return object().transform().position();
}
glm::quat FollowCamera::desired_rotation() const {
    return object().transform().rotation();
}
void FollowCamera::on_create() {
    current = this;
}
void FollowCamera::on_late_update() {}
void FollowCamera::on_destroy() {
    // A later instance may have replaced this one, and its registration must survive.
    if (current == this) current = nullptr;
}
SceneObject* FollowCamera::followed() const {
    return target;
}

}  // namespace engine
