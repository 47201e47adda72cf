#pragma once
#include "platform/scene/component.hpp"

class PlenvoAds;

namespace engine {
class SceneObject;
class TypeInfo;
}  // namespace engine

// The spin-wheel mini-game's reward panel: a watched video opens its exchange and free-turn
// buttons while their screens are up, and each button pays its screen's reward once.
class RewardedVideo final : public engine::Component {
public:
    engine::SceneObject* ExchnageCoinsButton = nullptr;
    engine::SceneObject* FreeTurnButton = nullptr;

    static void describe(engine::TypeInfo& type);

    // Listens to the ad wrapper for watched videos.
    void on_create() override;

    // Asks the ad wrapper for a video. The mini-game's videos pay through the buttons that
    // the wrapper opens, so they carry no reward code of the game's.
    static void request();
    // Closes `button` and tells whether it was open: the one reward of one video.
    bool take(engine::SceneObject* button);
    // Opens `button` again when its reward could not be paid after all.
    void give_back(engine::SceneObject* button);

private:
    // A watched video opens the buttons of the screens that are up, while the panel shows.
    void open_buttons(PlenvoAds& ads);
};
