#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera_frustum.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_system.hpp"

namespace engine {

// A view into the scene from its object's position and rotation, looking along the
// object's forward (+Z) with its up (+Y). The renderer draws the enabled cameras by depth.
class Camera final : public Component {
public:
    static constexpr const char* main_tag = "MainCamera";

    float field_of_view = 60.0f;  // vertical, degrees
    // A window narrower than this across (a phone held upright) widens the vertical view
    // instead, so the sides of the road stay in the picture; 0 keeps field_of_view.
    float min_horizontal_fov = 0.0f;  // degrees
    // The widest that widening may make the vertical view (degrees; 0 for no limit), so a
    // very tall window crops the sides a little rather than bending the picture.
    float max_widened_vertical_fov = 0.0f;
    float aspect = 16.0f / 9.0f;  // width over height; the renderer sets it from the window
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    int depth = 0;  // higher draws later, on top
    // Drawn only where a SceneView shows it, never over the whole screen.
    bool ui_view_only = false;
    // Set, the camera draws into a texture of this id and size (a mirror shown by a
    // RawImage) instead of the window, before the window's cameras.
    std::string target_texture;
    glm::ivec2 target_size{512, 256};
    // Shadows cost a pass of their own; small views (a mirror) go without.
    bool shadows = true;
    // Off, a view in the UI draws its objects alone over what the UI drew under it: a car
    // on a menu's backdrop, at the cost of the pixels it covers only.
    bool draws_sky = true;

    // The first enabled camera of the scene on an active object tagged "MainCamera", or
    // nullptr.
    static Camera* main(Scene& scene);
    // The scene's enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& live(Scene& scene);

    // The vertical view in degrees at the current aspect.
    float vertical_fov() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix() const;
    glm::mat4 view_projection() const { return projection_matrix() * view_matrix(); }
    CameraFrustum view_planes() const { return CameraFrustum::from_matrix(view_projection()); }
    // Inside or crossing the view volume counts as in view.
    bool sees_box(const glm::vec3& min, const glm::vec3& max) const {
        return view_planes().sees_box(min, max);
    }

    void on_enable() override;
    void on_disable() override;
};

// The cameras of one scene that are live, kept by the scene so that no list outlives it.
class LiveCameras final : public SceneSystem {
public:
    explicit LiveCameras(Scene&) {}
    std::vector<Camera*> cameras;
};

}  // namespace engine
