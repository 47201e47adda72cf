#pragma once
#include "platform/audio/audio_system.hpp"
#include "platform/scene/scene_system.hpp"

namespace engine {

// Where a scene's sounds go: the application's audio, set when it builds the scene. A scene
// built without one stays silent.
class AudioOutput final : public SceneSystem {
public:
    explicit AudioOutput(Scene&) {}
    AudioSystem* audio = nullptr;
};

}  // namespace engine
