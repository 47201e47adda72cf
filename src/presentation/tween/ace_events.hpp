#pragma once
#include <string>
#include <vector>

class AceTweener;
class MenusTweenHolder;

// The replay hub: every active tween listens on AceTweenCall and every active menu holder
// on PlayMenuTween, and a caller names its target by the sender's text. The lists change
// only as those components are activated and deactivated, so raising allocates nothing.
class AceEvents {
public:
    static void add_tween(AceTweener& tween);
    static void remove_tween(AceTweener& tween);
    static void add_holder(MenusTweenHolder& holder);
    static void remove_holder(MenusTweenHolder& holder);

    static void AceTweenCall(const std::string& sender);
    static void PlayMenuTween(const std::string& sender);

    static std::size_t tween_listeners() { return tweens_.size(); }
    static std::size_t holder_listeners() { return holders_.size(); }

private:
    static inline std::vector<AceTweener*> tweens_;
    static inline std::vector<MenusTweenHolder*> holders_;
};
