/*
 * Shows a level button as locked or open, and answers a tap on a locked one. onlockedtap notes
 * where the button rests and starts the clock; on_update then swings the button about that resting
 * place each frame until shakeTime is over, and puts it back. The ordinary and the upright
 * positions are remembered separately but get the same offset.
 */
#include "presentation/menus/levellock.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "flow/unset_references.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/tween/equations.hpp"

namespace {
constexpr float dimmed_alpha = 0.45f;
}

void Levellock::setlocked(bool locked) {
    if (WIRED(padlock)) padlock->set_active(locked);
    if (WIRED(number)) {
        if (auto* label = number->get_component<engine::TextLabel>())
            label->color.a = locked ? dimmed_alpha : 1.0f;
    }
}

void Levellock::onlockedtap() {
    auto* rect = object().get_component<engine::RectTransform>();
    // Without a rect there is nothing to shake, and the tap makes no sound either.
    if (rect == nullptr) return;
    // A second tap mid-shake starts it over from where the button rests.
    if (!shaking) {
        // Mid-shake the current x includes the swing; taking it as the rest would leave the button
        // displaced for good.
        rest_x_ = rect->anchored_position.x;
        rest_upright_x_ = rect->placement(true).anchored_position.x;
    }
    shaking = true;
    started_ = scene().time().time();
    if (auto* sound = object().get_component<engine::AudioSource>()) sound->play();
}

void Levellock::on_update() {
    if (!shaking) return;
    auto* rect = object().get_component<engine::RectTransform>();
    if (rect == nullptr) return;
    const float t = static_cast<float>(scene().time().time() - started_);
    // Tested before the division by shakeTime below, so a shakeTime of zero ends the shake here.
    if (t >= shakeTime) {
        shaking = false;
        rect->anchored_position.x = rest_x_;
        if (rect->upright) rect->upright->anchored_position.x = rest_upright_x_;
        return;
    }
    // The swing dies away along an ease-out, so the button settles back without a jump.
    const float reach =
        Equations::Change(t, shakeDistance, -shakeDistance, shakeTime, Ease::EaseOutQuad);
    // With the default values the first peak comes a twelfth of the way in, at about 0.03 s: the
    // phase is a quarter turn and reach has eased from 16 to about 13.4.
    const float phase = 2.0f * glm::pi<float>() * shakeCycles * t / shakeTime;
    rect->anchored_position.x = rest_x_ + reach * std::sin(phase);
    // An upright window's grid shakes the button where it stands there.
    if (rect->upright)
        rect->upright->anchored_position.x = rest_upright_x_ + reach * std::sin(phase);
}

void Levellock::describe(engine::TypeInfo& t) {
    t.field("padlock", &Levellock::padlock);
    t.field("number", &Levellock::number);
    t.method("setlocked", &Levellock::setlocked);
    t.method("onlockedtap", &Levellock::onlockedtap);
}
