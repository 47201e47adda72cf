#include <string_view>

#include "flow/gamemng.hpp"
#include "platform/scene/animator.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "presentation/ambient/addwaittimeanim.hpp"
#include "presentation/ambient/foranim.hpp"
#include "presentation/ambient/rotate.hpp"
#include "presentation/tween/ace_tweener.hpp"
#include "presentation/tween/menus_tween_holder.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

namespace {

SceneObject* child_named(SceneObject& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        if (parent.child(i)->name() == name) return parent.child(i);
    }
    return nullptr;
}

// Settings first, then the rest pose captured as an editor would when they are set.
AceTweener& add_tween(SceneObject& o, const std::string& name, TweenerType type, Ease ease,
                      float seconds) {
    auto& tween = o.add_component<AceTweener>();
    tween.ScriptName = name;
    tween.selectedType = type;
    tween.ease = ease;
    tween.timetoFinishTween = seconds;
    return tween;
}

// Dialogs rise from below the screen and settle; the result panels, which the player
// waits for, pop in with a small overshoot instead.
void tween_dialog(SceneObject& dialog, bool pop) {
    SceneObject& box = UiBuilder::dialog_box(dialog);
    if (pop) {
        AceTweener& t = add_tween(box, dialog.name(), TweenerType::Scale, Ease::EaseOutBack, 0.4f);
        t.ScaleAmount = 0.55f;
        t.OnValidate();
        return;
    }
    AceTweener& t = add_tween(box, dialog.name(), TweenerType::Position, Ease::EaseOutCubic, 0.7f);
    t.OutX = 0.0f;
    t.OutY = -12.0f;  // from 1200 below, past the bottom of the screen
    t.OnValidate();
}

// A heartbeat: two quick swells in the one second the pulse plays.
void pulse(SceneObject& button) {
    auto& animator = button.add_component<engine::Animator>();
    animator.states.push_back(
        {"HB",
         {{0.0f, 1.0f}, {0.15f, 1.1f}, {0.3f, 1.0f}, {0.45f, 1.1f}, {0.6f, 1.0f}, {1.0f, 1.0f}}});
    button.add_component<Addwaittimeanim>();
}

// A small ring beside a loading bar that keeps sweeping while the panel is up.
void spinner(UiBuilder& ui, SceneObject& panel) {
    SceneObject& ring = ui.panel(panel, "Spinner", UiPlace::at(bottom, {0, 300}, {90, 90}),
                                 colors::primary, "ring");
    auto* image = ring.get_component<engine::Image>();
    image->fill_method = engine::FillMethod::radial;
    image->raycast_target = false;
    panel.add_component<Foranim>().Image = &ring;
}

}  // namespace

void build_motion(GameSceneParts& parts, SceneObject& canvas) {
    Gamemng* gm = parts.gm;
    auto& holder = canvas.add_component<MenusTweenHolder>();
    for (std::size_t i = 0; i < canvas.child_count(); ++i) {
        SceneObject& panel = *canvas.child(i);
        SceneObject* box = panel.child(0);
        if (box == nullptr || box->name() != "Dialog") continue;
        const bool result = &panel == gm->failedpanel || &panel == gm->successpanel;
        tween_dialog(panel, result);
        holder.MenuTweens.push_back({panel.name(), {box->get_component<AceTweener>()}});
    }

    if (gm->MainMenu != nullptr) {
        if (SceneObject* play = child_named(*gm->MainMenu, "PlayButton")) pulse(*play);
        // Two cones turning beside the title, clear of the store and quit buttons.
        for (float x : {-445.0f, 445.0f}) {
            SceneObject& cone =
                parts.ui.panel(*gm->MainMenu, "SpinningCone",
                               UiPlace::at(top, {x, -170}, {100, 100}), colors::primary, "cone");
            UiBuilder::upright(cone, UiPlace::at(top, {x, -370}, {100, 100}));
            cone.get_component<engine::Image>()->raycast_target = false;
            cone.add_component<Rotate>();
        }
    }
    for (SceneObject* loading : {gm->loadingscreen, gm->mainloadingscreen}) {
        if (loading != nullptr) spinner(parts.ui, *loading);
    }
}

}  // namespace game_scene
