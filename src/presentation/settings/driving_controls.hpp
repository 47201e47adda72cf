#pragma once
#include <glm/glm.hpp>

#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class OnScreenButtons;
class TypeInfo;
}  // namespace engine

// The layout layer of the on-screen driving controls: which hand's set fills the live
// slots and shows, where the dashboard and the brake stand, and the control-mode event.
class DrivingControls final : public engine::Component {
public:
    // Where a control stands in its parent: its anchors and its offset from them.
    struct Spot {
        glm::vec2 anchor_min{0.5f};
        glm::vec2 anchor_max{0.5f};
        glm::vec2 anchored_position{0.0f};
        // The same in an upright window, where the control stands elsewhere.
        glm::vec2 upright_anchor{0.5f};
        glm::vec2 upright_position{0.0f};
        bool has_upright = false;
    };
    // One set per hand; the dashboards are templates whose layout alone is read.
    engine::SceneObject* lefthandgasbutton = nullptr;
    engine::SceneObject* lefthandbrakebutton = nullptr;
    engine::SceneObject* lefthandleftbutton = nullptr;
    engine::SceneObject* lefthandrightbutton = nullptr;
    engine::SceneObject* lefthandsteeringwheel = nullptr;
    engine::SceneObject* lefthandgearButton = nullptr;
    engine::SceneObject* lefthandoptionsbutton = nullptr;
    engine::SceneObject* lefthandpausebutton = nullptr;
    engine::SceneObject* lefthandmusicchange = nullptr;
    engine::SceneObject* lefthandmap = nullptr;
    engine::SceneObject* lefthanddashboard = nullptr;

    engine::SceneObject* righthandgasbutton = nullptr;
    engine::SceneObject* righthandbrakebutton = nullptr;
    engine::SceneObject* righthandleftbutton = nullptr;
    engine::SceneObject* righthandrightbutton = nullptr;
    engine::SceneObject* righthandsteeringwheel = nullptr;
    engine::SceneObject* righthandgearButton = nullptr;
    engine::SceneObject* righthandoptionsbutton = nullptr;
    engine::SceneObject* righthandpausebutton = nullptr;
    engine::SceneObject* righthandmusicchange = nullptr;
    engine::SceneObject* righthandmap = nullptr;
    engine::SceneObject* righthanddashboard = nullptr;

    engine::SceneObject* originaldashboard = nullptr;
    engine::OnScreenButtons* controls = nullptr;  // the live slots the car reads

    Spot lhpos;  // where each hand's brake stood at start
    Spot rhpos;
    bool analyticsnew = false;

    static inline engine::InstanceSlot<DrivingControls> newinstance;

    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_update() override;

    void SetMobileController(int index);
    void onnnnnnn();
    // Applies the hand and the control mode to the controls; `first` records the brakes.
    void function(bool first = false);

private:
    // One hand's controls, in the order of the fields above.
    struct Hand {
        engine::SceneObject* gas;
        engine::SceneObject* brake;
        engine::SceneObject* left;
        engine::SceneObject* right;
        engine::SceneObject* wheel;
        engine::SceneObject* gear;
        engine::SceneObject* options;
        engine::SceneObject* pause;
        engine::SceneObject* music;
        engine::SceneObject* map;
        engine::SceneObject* dashboard;
    };
    Hand hand(bool left) const;
    static bool left_handed();
    bool started_layout_ = false;
};
