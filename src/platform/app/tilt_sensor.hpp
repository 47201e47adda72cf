#pragma once
#include <glm/glm.hpp>

struct _SDL_Sensor;
struct EmscriptenDeviceMotionEvent;

namespace engine {

class Gamepad;
struct DrivingKeys;

// Reads the tilt mode's steer from the best source there is: the device's own
// accelerometer (in the browser, the page's motion events turned to the screen's way up),
// else the gamepad's accelerometer or gyro, else the mouse's horizontal position. Owns
// SDL's sensor subsystem and the accelerometer (or the page's motion listener) while it lives.
class TiltSensor {
public:
    TiltSensor();
    TiltSensor(const TiltSensor&) = delete;
    TiltSensor& operator=(const TiltSensor&) = delete;
    ~TiltSensor();

    bool has_accelerometer() const { return accel_ != nullptr || page_motion_; }
    // `pad` may be null; `mouse_x` and `width` are in window units.
    void fill(DrivingKeys& keys, const Gamepad* pad, float mouse_x, float width, float seconds);

    // A motion reading of a page (m/s², the device's own axes, gravity included) in the axes
    // of a screen turned `angle_degrees` from the device's natural way up.
    static glm::vec3 screen_gravity(glm::vec3 device, int angle_degrees);

private:
    bool page_motion_ = false;  // the page has sent a reading with gravity in it
    glm::vec3 page_gravity_{0.0f};
    bool motion_wanted_ = false;
#ifdef __EMSCRIPTEN__
    static int on_page_motion(int type, const EmscriptenDeviceMotionEvent* e, void* self);
#endif
    bool subsystem_ = false;
    _SDL_Sensor* accel_ = nullptr;
    float gyro_roll_ = 0.0f;
};

}  // namespace engine
