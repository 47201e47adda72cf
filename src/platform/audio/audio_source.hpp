#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/component.hpp"

namespace engine {

class AudioBackend;
class AudioOutput;

// A sound player on an object. It plays in real time (the game clock's scale does not
// slow it) and stops when its object is deactivated or it is disabled.
class AudioSource final : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool play_on_awake = false;
    AudioGroup group = AudioGroup::effects;

    void play();
    void stop();
    bool is_playing() const { return playing_; }
    float playback_position() const { return position_; }
    void set_volume(float v);
    void set_pitch(float p);

    void on_enable() override;
    void on_disable() override;
    void on_update() override;
    void on_destroy() override { stop(); }

private:
    AudioBackend* backend();
    // The volume the backend plays: the source's own times its group's gain.
    float mixed_volume();

    AudioOutput* output_ = nullptr;
    bool playing_ = false;
    float position_ = 0.0f;
    int voice_ = 0;
    unsigned gains_seen_ = 0;
};

}  // namespace engine
