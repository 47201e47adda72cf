/*
 * Overwrites tweenBegin on the object's AceTweener at enable; without one, nothing happens.
 */
#include "presentation/tween/fortween.hpp"

#include "platform/scene/scene_object.hpp"
#include "presentation/tween/ace_tweener.hpp"

void Fortween::on_enable() {
    if (auto* tween = object().get_component<AceTweener>())
        tween->tweenBegin = {340.0f, 63.0f, 0.0f};
}
