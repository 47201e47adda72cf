/*
 * Calls RevereTween on each listed tween, so no entry may be null.
 */
#include "presentation/menu_tween.hpp"

#include "presentation/ace_tweener.hpp"

void MenuTween::PlayTween() {
    for (AceTweener* tween : tweens) tween->RevereTween();
}
