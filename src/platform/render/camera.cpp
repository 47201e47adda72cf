/*
 * Keeps a per-scene list of enabled cameras and derives each camera's view and projection from its
 * object's transform and lens settings. The list holds plain pointers, so on_disable() must run
 * before a camera is destroyed.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

const std::vector<Camera*>& Camera::live(Scene& scene) {
    return scene.system<LiveCameras>().cameras;
}

Camera* Camera::main(Scene& scene) {
    for (Camera* c : live(scene)) {
        // With several tagged cameras, the one enabled earliest wins.
        if (c->object().compare_tag(main_tag)) return c;
    }
    return nullptr;
}

glm::vec3 Camera::position() const {
    return object().transform().position();
}

glm::quat Camera::rotation() const {
    return object().transform().rotation();
}

glm::mat4 Camera::view_matrix() const {
    const Transform& t = object().transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

float Camera::vertical_fov() const {
    const float a = aspect > 0.0f ? aspect : 1.0f;
    float fov = field_of_view;
    if (min_horizontal_fov > 0.0f) {
        const float across =
            std::tan(glm::radians(std::clamp(min_horizontal_fov, 1.0f, 179.0f)) * 0.5f);
        // At aspect 0.5, a 90 degree horizontal minimum needs about 127 degrees vertically; a cap
        // of 100 limits that to 100. The cap never lowers field_of_view itself.
        float widened = glm::degrees(2.0f * std::atan(across / a));
        if (max_widened_vertical_fov > 0.0f) widened = std::min(widened, max_widened_vertical_fov);
        fov = std::max(fov, widened);
    }
    return std::clamp(fov, 1.0f, 179.0f);
}

glm::mat4 Camera::projection_matrix() const {
    const float a = aspect > 0.0f ? aspect : 1.0f;
    const float n = std::max(near_clip, 1e-4f);
    // Keeping far beyond near avoids a division by zero in the projection.
    const float f = std::max(far_clip, n * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(vertical_fov()), a, n, f);
}

void Camera::on_enable() {
    auto& live = scene().system<LiveCameras>().cameras;
    // The check keeps a repeated enable from listing the camera twice.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Camera::on_disable() {
    std::erase(scene().system<LiveCameras>().cameras, this);
}

}  // namespace engine
