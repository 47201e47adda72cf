#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class SceneObject;
class TypeInfo;
}  // namespace engine

// The spin-wheel mini-game's reward panel: a watched video opens its exchange and free-turn
// buttons while their screens are up.
class RewardedVideo final : public engine::Component {
public:
    engine::SceneObject* ExchnageCoinsButton = nullptr;
    engine::SceneObject* FreeTurnButton = nullptr;

    static void describe(engine::TypeInfo& type);
};
