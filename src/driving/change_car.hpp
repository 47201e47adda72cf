#pragma once
#include <vector>

#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// Keeps exactly one of the player vehicles shown and hands the one in use to everything that
// drives or watches it. In a level the swap is covered by the short loading screen, which
// hands the new vehicle to the level; in the menus only the car shown changes.
class ChangeCar final : public engine::Component {
public:
    std::vector<engine::SceneObject*> cars;       // complete player vehicles, by vehicle index
    std::vector<engine::SceneObject*> selectors;  // one selection mark per vehicle

    static inline engine::ClassField<ChangeCar, int> currentCar{"currentCar"};
    static inline engine::InstanceSlot<ChangeCar> _instance;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;

    void CarChange(int i);

    // The vehicle in use, or nullptr when the scene gave none.
    engine::SceneObject* car_in_use() const;

private:
    void hand_over(engine::SceneObject* car);
    void put_gear_forward();
    bool level_loaded() const;
};
