#pragma once
#include <memory>

#include "platform/audio/audio_backend.hpp"

namespace engine {

// The listener and the sound output. Headless runs keep the silent default backend.
class AudioSystem {
public:
    AudioSystem() : backend_(std::make_unique<AudioBackend>()) {}
    float master_volume() const { return master_volume_; }
    void set_master_volume(float v) {
        master_volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        backend_->set_master_volume(master_volume_);
    }
    AudioBackend& backend() { return *backend_; }
    void set_backend(std::unique_ptr<AudioBackend> backend) {
        backend_ = std::move(backend);
        backend_->set_master_volume(master_volume_);
    }

private:
    float master_volume_ = 1.0f;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
