#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;
class TransformWatch;

// Position, rotation and scale relative to the parent. The world is Y up, +Z forward and
// +X right (left-handed, as level designers and their tools know it). Euler angles are in
// degrees, applied Z, then X, then Y.
class Transform {
public:
    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    const glm::vec3& local_position() const { return local_position_; }
    const glm::quat& local_rotation() const { return local_rotation_; }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_position(const glm::vec3& p) { local_position_ = p, touch(); }
    void set_local_rotation(const glm::quat& q) { local_rotation_ = glm::normalize(q), touch(); }
    void set_local_scale(const glm::vec3& s) { local_scale_ = s, touch(); }
    glm::vec3 local_euler_angles() const { return to_euler(local_rotation_); }
    void set_local_euler_angles(const glm::vec3& degrees) {
        set_local_rotation(from_euler(degrees));
    }

    // The world pose is kept from its last reading until this transform or an ancestor
    // changes, so a deep object read several times a frame walks its parents once.
    const glm::vec3& position() const {
        return (kept_ & kept_position) != 0 ? world_position_ : find_position();
    }
    const glm::quat& rotation() const {
        if (parent_ == nullptr) return local_rotation_;
        return (kept_ & kept_rotation) != 0 ? world_rotation_ : find_rotation();
    }
    void set_position(const glm::vec3& world);
    void set_rotation(const glm::quat& world);
    // Both at once, as set_position then set_rotation, for one change instead of two.
    void set_pose(const glm::vec3& world_position, const glm::quat& world_rotation);
    glm::vec3 euler_angles() const { return to_euler(rotation()); }
    void set_euler_angles(const glm::vec3& degrees) { set_rotation(from_euler(degrees)); }
    glm::vec3 lossy_scale() const {
        if (parent_ == nullptr || (kept_ & plain_above) != 0) return local_scale_;
        return find_lossy_scale();
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::mat4 local_matrix() const;
    const glm::mat4& world_matrix() const {
        return (kept_ & kept_matrix) != 0 ? world_matrix_ : find_world_matrix();
    }
    // The world matrix's turn-and-scale columns and its translation, to the bit. Under
    // parents that move nothing they come from the local pose, and no matrix is made or kept:
    // a culling pass reads them for every mover, and most movers are not drawn.
    void world_basis(glm::mat3& basis, glm::vec3& origin) const;
    // Nothing above moves, turns or scales it (a course's groups), so its world pose is its
    // local one.
    bool world_is_local() const {
        keep_world();
        return (kept_ & plain_above) != 0;
    }
    glm::vec3 transform_point(const glm::vec3& local) const;
    // A world point in this transform's local space.
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;

    // Grows whenever this transform or one of its ancestors' is changed, so that a physics
    // body or a renderer can tell cheaply whether its world pose moved.
    std::uint64_t world_version() const;

    static glm::vec3 to_euler(const glm::quat& q);
    static glm::quat from_euler(const glm::vec3& degrees);

private:
    friend class SceneObject;
    friend class Scene;
    friend class TransformWatch;
    void touch() {
        ++version_;
        if (kept_ != 0) forget_world();
        if (watches_ != nullptr || watched_below_) report_moved();
    }
    // Drops the kept world pose here and below. A transform keeps one only while its parent
    // is current too, so the walk stops at the first that keeps none.
    void forget_world();
    // Makes this transform and its ancestors current, keeping nothing yet.
    void keep_world() const {
        if (kept_ == 0) find_kept();
    }
    void find_kept() const;
    // At the origin, unturned and unscaled, so it moves nothing below it.
    bool plain() const;
    const glm::vec3& find_position() const;
    const glm::quat& find_rotation() const;
    const glm::mat4& find_world_matrix() const;
    glm::vec3 find_lossy_scale() const;
    glm::vec3 local_position_for(const glm::vec3& world) const;
    glm::quat local_rotation_for(const glm::quat& world) const;
    // Puts every watch at or below this transform on its journal; false when there is none,
    // so that a parent stops looking down here.
    bool report_moved();
    void mark_watched_above();

    Transform* parent_ = nullptr;
    SceneObject* owner_ = nullptr;  // whose children are below, when in a scene
    TransformWatch* watches_ = nullptr;
    // Some transform below may be watched. Set when a watch starts, cleared when a change
    // finds none, so it never walks a subtree twice for nothing.
    bool watched_below_ = false;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    std::uint64_t version_ = 0;
    enum : std::uint8_t {
        current = 1,
        plain_above = 2,  // every ancestor is plain()
        plain_below = 4,  // so is this one
        kept_position = 8,
        kept_rotation = 16,
        kept_matrix = 32,
    };
    mutable std::uint8_t kept_ = 0;
    mutable glm::vec3 world_position_{0.0f};
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 world_matrix_{1.0f};
};

}  // namespace engine
