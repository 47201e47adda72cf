/*
 * Calls RevereTween through each listed pointer, none of which may be null.
 */
#include "presentation/tween/menu_tween.hpp"

#include "presentation/tween/ace_tweener.hpp"

void MenuTween::PlayTween() {
    for (AceTweener* tween : tweens) tween->RevereTween();
}
