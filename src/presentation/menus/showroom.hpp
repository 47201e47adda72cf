#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The main menu's backdrop: the car in use, in its colours, turning slowly on its stand.
// Live only while the menu shows it, so it costs nothing in a level.
class Showroom final : public engine::Component {
public:
    std::vector<engine::SceneObject*> cars;  // the shown models, by vehicle index
    float YSpeed = 24.0f;                    // degrees per second

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;

private:
    void show(int car);

    int shown_ = -1;
    float angle_ = 35.0f;  // a three-quarter view to begin with
};
