#pragma once
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine
class Gamemng;

// The main loading screen before a level chosen in the level selection. Its bar
// accelerates to 0.955 (about two seconds); closing starts the level manager, the vehicle
// sounds and the held animations.
class Mainloading final : public engine::Component {
public:
    static constexpr double close_fill = 0.955;
    static constexpr float acceleration = 0.0075f;

    engine::SceneObject* Loadings = nullptr;  // carries the bar image
    Gamemng* gm = nullptr;
    float timer = 0.0f;
    bool isloaded = false;
    bool check = false;
    engine::SceneObject* car = nullptr;  // written by the vehicle chooser, not read here

    static inline engine::InstanceSlot<Mainloading> newinstance;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_enable() override;
    void on_update() override;
    void on_disable() override;
};
