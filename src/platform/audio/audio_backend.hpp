#pragma once
#include "platform/audio/audio_clip.hpp"

namespace engine {

// Where the audio model's voices become sound. The default plays nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns a voice id (0: none).
    virtual int start(const AudioClip&, float /*volume*/, float /*pitch*/, bool /*loop*/) {
        return 0;
    }
    virtual void stop(int /*voice*/) {}
    virtual void update(int /*voice*/, float /*volume*/, float /*pitch*/) {}
    virtual void set_master_volume(float) {}
};

}  // namespace engine
