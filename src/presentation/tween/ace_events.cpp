/*
 * Keeps the lists of listening tweens and menu holders and passes each call on to all of them,
 * leaving it to the listener to compare the sender. The lists hold plain pointers, so a listener
 * must be removed before it is destroyed.
 */
#include "presentation/tween/ace_events.hpp"

#include <algorithm>

#include "presentation/tween/ace_tweener.hpp"
#include "presentation/tween/menus_tween_holder.hpp"

void AceEvents::add_tween(AceTweener& tween) {
    tweens_.push_back(&tween);
}

void AceEvents::remove_tween(AceTweener& tween) {
    std::erase(tweens_, &tween);
}

void AceEvents::add_holder(MenusTweenHolder& holder) {
    holders_.push_back(&holder);
}

void AceEvents::remove_holder(MenusTweenHolder& holder) {
    std::erase(holders_, &holder);
}

void AceEvents::AceTweenCall(const std::string& sender) {
    // Walks by index and rereads the size, so a tween added during a call does not invalidate the
    // loop.
    for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->PlayTween(sender);
}

void AceEvents::PlayMenuTween(const std::string& sender) {
    for (std::size_t i = 0; i < holders_.size(); ++i) holders_[i]->PlayMenuTween(sender);
}
