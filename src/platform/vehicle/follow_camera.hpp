#pragma once
#include "platform/scene/component.hpp"

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Keeps its object (the camera) behind and above a car, orbiting it by two angles, and
// eases there so the view never jumps. With no target it follows the current player car.
//
// The orbit angles turn the camera away from straight behind the car, in degrees: orbit_x
// about the up axis (positive turns the view to the right, carrying the camera round to
// the car's left), orbit_y up or down (positive: higher, looking further down; the pitch
// stays between min_pitch and max_pitch). Once the car drives, the orbit eases back to
// straight behind it.
class FollowCamera final : public Component {
public:
    // Set when created.
    static inline FollowCamera* current = nullptr;

    SceneObject* target = nullptr;
    float distance = 7.5f;  // metres from the car's pivot (its origin raised by height)
    float height = 1.6f;    // pivot above the car's origin
    float pitch = 16.0f;    // degrees down with the orbit at 0
    // The view aims this far ahead of the car, so the car sits low in the picture and the
    // next obstacle shows above its roof.
    float look_ahead = 6.0f;
    float min_pitch = -15.0f;
    float max_pitch = 80.0f;
    float min_height = 0.4f;          // the camera stays this far above the car's origin
    float smoothing = 5.0f;           // per second; higher follows more tightly
    float orbit_x = 0.0f;             // degrees
    float orbit_y = 0.0f;             // degrees
    float orbit_return = 0.8f;        // per second, once the car moves
    float orbit_return_speed = 8.0f;  // km/h above which the orbit returns
    // In reverse gear the camera swings round in front of the car to show what is behind it.
    bool rear_view_in_reverse = true;
    float swing_rate = 4.0f;  // per second
    // Rear-view mirrors (RawImage objects): hidden while the swung view already shows what
    // is behind, where they would only cover it.
    std::vector<SceneObject*> mirrors;

    // Behind the car at once, the orbit and any swing undone: the start of an attempt.
    void reset();
    // Puts the camera where it wants to be at once.
    void snap();
    // Where the camera is heading for now.
    glm::vec3 desired_position() const;
    glm::quat desired_rotation() const;
    // The view is swung round far enough to show what is behind the car.
    bool rear_view_up() const { return swing_ > 90.0f; }

    void on_create() override;
    void on_late_update() override;
    void on_destroy() override;

private:
    // A step smaller than these (metres; a quaternion's components) is not taken.
    static constexpr float settled_metres = 1e-5f;
    static constexpr float settled_turn = 1e-6f;

    SceneObject* followed() const;
    bool reversing() const;
    float swing_ = 0.0f;  // degrees about the up axis, 180 for the rear view
    bool placed_ = false;
};

}  // namespace engine
