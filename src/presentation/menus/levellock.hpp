#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// A level button's locked look: a padlock over its dimmed number. A tap while it is locked
// shakes the button sideways for a moment, with a buzz, so the player sees why nothing
// opens.
class Levellock final : public engine::Component {
public:
    engine::SceneObject* padlock = nullptr;
    engine::SceneObject* number = nullptr;  // the caption
    float shakeTime = 0.35f;                // seconds
    float shakeDistance = 16.0f;            // reference pixels, at the start of the shake
    float shakeCycles = 3.0f;               // to and fro within shakeTime
    bool shaking = false;

    static void describe(engine::TypeInfo& type);

    void setlocked(bool locked);
    void onlockedtap();
    void on_update() override;

private:
    double started_ = 0.0;
    float rest_x_ = 0.0f;
    float rest_upright_x_ = 0.0f;
};
