#pragma once
#include <memory>

#include "platform/audio/audio_backend.hpp"

namespace engine {

// Which of the player's two volumes a sound follows.
enum class AudioGroup { effects, music };

// The listener and the sound output. Headless runs keep the silent default backend.
class AudioSystem {
public:
    AudioSystem() : backend_(std::make_unique<AudioBackend>()) {}
    float master_volume() const { return master_volume_; }
    void set_master_volume(float v) {
        master_volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        backend_->set_master_volume(master_volume_);
    }
    // The music's and the effects' share of the mix, each 0 to 1; a sound plays at its own
    // volume times its group's gain.
    float gain(AudioGroup group) const { return gains_[index(group)]; }
    void set_gain(AudioGroup group, float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        if (gains_[index(group)] == v) return;
        gains_[index(group)] = v;
        ++gain_changes_;
    }
    // Counts gain changes, so a playing sound knows when to tell the backend again.
    unsigned gain_changes() const { return gain_changes_; }
    AudioBackend& backend() { return *backend_; }
    void set_backend(std::unique_ptr<AudioBackend> backend) {
        backend_ = std::move(backend);
        backend_->set_master_volume(master_volume_);
    }

private:
    static int index(AudioGroup g) { return g == AudioGroup::music ? 1 : 0; }
    float master_volume_ = 1.0f;
    float gains_[2] = {1.0f, 1.0f};
    unsigned gain_changes_ = 0;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
