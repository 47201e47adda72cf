#pragma once
#include "platform/scene/component.hpp"
#include "platform/vehicle/tilt_steering.hpp"

namespace engine {
class TypeInfo;
}

// Keeps the tilt mode's button saying what tilting steers with here: a pad plugged in
// or pulled out changes it while the options are open.
class TiltModeCaption final : public engine::Component {
public:
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;

private:
    void show(engine::TiltSource source);
    engine::TiltSource shown_ = engine::TiltSource::mouse;
    bool painted_ = false;
};
