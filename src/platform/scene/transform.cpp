#include "platform/scene/transform.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform_watch.hpp"

namespace engine {

// The watches are not owned here, so they are only unlinked. One that is already queued stays on
// its journal and then has a null transform().
Transform::~Transform() {
    for (TransformWatch* w = watches_; w != nullptr;) {
        TransformWatch* next = w->next_;
        w->transform_ = nullptr;
        w->next_ = w->prev_ = nullptr;
        w = next;
    }
}

bool Transform::report_moved() {
    for (TransformWatch* w = watches_; w != nullptr; w = w->next_) w->report();
    if (watched_below_) {
        bool below = false;
        if (owner_ != nullptr) {
            for (const auto& child : owner_->children_) {
                Transform& t = child->transform_;
                // The |= evaluates its right side even when below is already true; a
                // short-circuiting || would leave later siblings unreported.
                if (t.watches_ != nullptr || t.watched_below_) below |= t.report_moved();
            }
        }
        watched_below_ = below;
    }
    return watches_ != nullptr || watched_below_;
}

void Transform::mark_watched_above() {
    // Can stop at the first marked ancestor, because marking it also marked those above it.
    for (Transform* p = parent_; p != nullptr && !p->watched_below_; p = p->parent_) {
        p->watched_below_ = true;
    }
}

void Transform::forget_world() {
    kept_ = 0;
    if (owner_ == nullptr) return;
    for (const auto& child : owner_->children_) {
        if (child->transform_.kept_ != 0) child->transform_.forget_world();
    }
}

namespace {
// Most parents (course roots, groups, routes) neither turn nor scale: skip the arithmetic.
bool unrotated(const glm::quat& q) {
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
}
bool unscaled(const glm::vec3& s) {
    return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
}
bool positive_zero(float v) {
    return v == 0.0f && !std::signbit(v);
}
}  // namespace

bool Transform::plain() const {
    return positive_zero(local_position_.x) && positive_zero(local_position_.y) &&
           positive_zero(local_position_.z) && unrotated(local_rotation_) && unscaled(local_scale_);
}

void Transform::find_kept() const {
    std::uint8_t kept = current;
    if (parent_ != nullptr) parent_->keep_world();
    if (parent_ == nullptr || (parent_->kept_ & plain_below) != 0) kept |= plain_above;
    if ((kept & plain_above) != 0 && plain()) kept |= plain_below;
    kept_ = kept;
}

// Under parents that all sit at the origin unturned and unscaled (a course's groups), the
// walks up below come to the local values: each such parent adds +0 going up, which turns a
// -0 into +0 and changes nothing else, and takes +0 away going down, which changes nothing.
const glm::vec3& Transform::find_position() const {
    keep_world();
    if (parent_ == nullptr) {
        world_position_ = local_position_;
    } else if ((kept_ & plain_above) != 0) {
        world_position_ = local_position_ + glm::vec3(0.0f);
    } else {
        world_position_ = parent_->transform_point(local_position_);
    }
    kept_ |= kept_position;
    return world_position_;
}

const glm::quat& Transform::find_rotation() const {
    keep_world();
    const glm::quat& above = parent_->rotation();
    world_rotation_ = unrotated(above) ? local_rotation_ : above * local_rotation_;
    kept_ |= kept_rotation;
    return world_rotation_;
}

glm::vec3 Transform::find_lossy_scale() const {
    keep_world();
    return (kept_ & plain_above) != 0 ? local_scale_ : parent_->lossy_scale() * local_scale_;
}

glm::vec3 Transform::local_position_for(const glm::vec3& world) const {
    if (parent_ == nullptr) return world;
    keep_world();
    return (kept_ & plain_above) != 0 ? world : parent_->inverse_transform_point(world);
}

glm::quat Transform::local_rotation_for(const glm::quat& world) const {
    if (!parent_) return world;
    const glm::quat& above = parent_->rotation();
    return unrotated(above) ? world : glm::inverse(above) * world;
}

void Transform::set_position(const glm::vec3& world) {
    set_local_position(local_position_for(world));
}

void Transform::set_rotation(const glm::quat& world) {
    set_local_rotation(local_rotation_for(world));
}

void Transform::set_pose(const glm::vec3& world_position, const glm::quat& world_rotation) {
    if ((kept_ & plain_above) == 0) {
        local_position_ = local_position_for(world_position);
        local_rotation_ = glm::normalize(local_rotation_for(world_rotation));
        touch();
        return;
    }
    // Nothing above moves it (a traffic car under a course's groups): the world pose is the
    // local one, kept at once as find_position and find_rotation would make it, so the
    // readers of a mover's new pose skip the walk up.
    local_position_ = world_position;
    local_rotation_ = glm::normalize(world_rotation);
    ++version_;
    const bool parent_of_some = owner_ != nullptr && !owner_->children_.empty();
    if (parent_of_some) forget_world();
    // Only a child reads plain_below; one that comes later, not finding it, takes the walk up,
    // which gives the same bits.
    kept_ = current | plain_above | kept_position | kept_rotation |
            (parent_of_some && plain() ? plain_below : 0);
    world_position_ = parent_ == nullptr ? local_position_ : local_position_ + glm::vec3(0.0f);
    world_rotation_ = local_rotation_;
    if (watched_below_) {
        report_moved();
    } else {
        for (TransformWatch* w = watches_; w != nullptr; w = w->next_) w->report();
    }
}

// Translate, rotate, scale, composed straight into the columns.
glm::mat4 Transform::local_matrix() const {
    glm::mat4 m = glm::mat4_cast(local_rotation_);
    // A scale of 1 changes no bit of the columns.
    if (!unscaled(local_scale_)) {
        m[0] *= local_scale_.x;
        m[1] *= local_scale_.y;
        m[2] *= local_scale_.z;
    }
    m[3] = glm::vec4(local_position_, 1.0f);
    return m;
}

const glm::mat4& Transform::find_world_matrix() const {
    keep_world();
    world_matrix_ = parent_ != nullptr && (kept_ & plain_above) == 0
                        ? parent_->world_matrix() * local_matrix()
                        : local_matrix();
    kept_ |= kept_matrix;
    return world_matrix_;
}

void Transform::world_basis(glm::mat3& basis, glm::vec3& origin) const {
    if ((kept_ & kept_matrix) == 0) {
        keep_world();
        if ((kept_ & plain_above) != 0) {
            // As local_matrix() makes its columns.
            basis = glm::mat3_cast(local_rotation_);
            if (!unscaled(local_scale_)) {
                basis[0] *= local_scale_.x;
                basis[1] *= local_scale_.y;
                basis[2] *= local_scale_.z;
            }
            origin = local_position_;
            return;
        }
    }
    const glm::mat4& m = world_matrix();
    basis = glm::mat3(m);
    origin = glm::vec3(m[3]);
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    glm::vec3 p = unscaled(local_scale_) ? local : local * local_scale_;
    if (!unrotated(local_rotation_)) p = local_rotation_ * p;
    p += local_position_;
    return parent_ ? parent_->transform_point(p) : p;
}

// Undoes each level's translate-rotate-scale in turn, which is the inverse of the whole chain
// without building and inverting a matrix.
glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
    // Outer levels come off first. With no parent, position x 1 and scale 2, transform_point takes
    // x 3 to 7, and this takes 7 to 6 and then to 3.
    glm::vec3 p = (parent_ ? parent_->inverse_transform_point(world) : world) - local_position_;
    if (!unrotated(local_rotation_)) p = glm::inverse(local_rotation_) * p;
    return unscaled(local_scale_) ? p : p / local_scale_;
}

std::uint64_t Transform::world_version() const {
    return parent_ ? parent_->world_version() + version_ : version_;
}

namespace {
float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle such as -0.0001 has become about 359.9999 by now; this turns it into
    // 0.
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
        // With x near 90 or -90 degrees, y and z turn about the same axis and only their
        // combination is known, so z is set to 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
            wrap_degrees(glm::degrees(z))};
}

}  // namespace engine
