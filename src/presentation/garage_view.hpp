#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The main menu's backdrop: while the menu is shown, this object's camera circles the
// player's car slowly and low, so the car turns behind the buttons as on a garage stand.
class GarageView final : public engine::Component {
public:
    engine::SceneObject* menu = nullptr;  // designer-set: the view shows while it is active
    engine::SceneObject* car = nullptr;   // designer-set
    float distance = 6.5f;                // metres from the car
    float height = 1.7f;
    float turn_speed = 18.0f;  // degrees per second

    // Script names of the designer fields.
    static void describe(engine::TypeInfo& type);

    void on_late_update() override;

private:
    float angle_ = 35.0f;  // degrees round the car from straight ahead of it
};
