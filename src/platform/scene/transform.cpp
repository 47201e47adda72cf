#include "platform/scene/transform.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

glm::vec3 Transform::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(const glm::vec3& world) {
    if (!parent_) return set_local_position(world);
    set_local_position(glm::vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(world, 1.0f)));
}

void Transform::set_rotation(const glm::quat& world) {
    if (!parent_) return set_local_rotation(world);
    set_local_rotation(glm::inverse(parent_->rotation()) * world);
}

glm::mat4 Transform::local_matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

glm::mat4 Transform::world_matrix() const {
    return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix();
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    glm::vec3 p = local_rotation_ * (local * local_scale_) + local_position_;
    return parent_ ? parent_->transform_point(p) : p;
}

std::uint64_t Transform::world_version() const {
    return parent_ ? parent_->world_version() + version_ : version_;
}

namespace {
float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat Transform::from_euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::to_euler(const glm::quat& q) {
    // Inverse of from_euler: R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
            wrap_degrees(glm::degrees(z))};
}

}  // namespace engine
