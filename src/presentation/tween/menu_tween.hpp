#pragma once
#include <string>
#include <vector>

class AceTweener;

// A named group of tweens of one menu, played back together.
struct MenuTween {
    std::string MenuName;
    std::vector<AceTweener*> tweens;

    // Every tween of the group runs the other way, in list order.
    void PlayTween();
};
