/*
 * Turns a component's play, stop and volume calls into voices on the scene's audio backend, while
 * keeping its own clock for the sound. That clock, not the backend, decides when a sound is over,
 * so playback runs to its end even when no voice was given. Enabling and disabling go through the
 * same play and stop.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_output.hpp"
#include "platform/scene/scene.hpp"

namespace engine {

AudioBackend* AudioSource::backend() {
    if (output_ == nullptr) output_ = &scene().system<AudioOutput>();
    return output_->audio != nullptr ? &output_->audio->backend() : nullptr;
}

float AudioSource::mixed_volume() {
    AudioSystem* audio = output_ != nullptr ? output_->audio : nullptr;
    if (audio == nullptr) return volume;
    // Noting the count here keeps the check in on_update quiet until the next gain change.
    gains_seen_ = audio->gain_changes();
    return volume * audio->gain(group);
}

void AudioSource::play() {
    if (!active_and_enabled()) return;
    if (voice_ != 0 && backend()) backend()->stop(voice_);
    playing_ = true;
    position_ = 0.0f;
    voice_ = backend() ? backend()->start(clip, mixed_volume(), pitch, loop) : 0;
}

void AudioSource::stop() {
    if (voice_ != 0 && backend()) backend()->stop(voice_);
    voice_ = 0;
    playing_ = false;
    position_ = 0.0f;
}

void AudioSource::set_volume(float v) {
    volume = v;
    if (voice_ != 0 && backend()) backend()->update(voice_, mixed_volume(), pitch);
}

void AudioSource::set_pitch(float p) {
    pitch = p;
    if (voice_ != 0 && backend()) backend()->update(voice_, mixed_volume(), pitch);
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::on_update() {
    if (!playing_) return;
    // A volume slider moved: a sound already playing follows it at once.
    if (voice_ != 0 && output_ != nullptr && output_->audio != nullptr &&
        output_->audio->gain_changes() != gains_seen_)
        backend()->update(voice_, mixed_volume(), pitch);
    const float dt = scene().time().unscaled_delta_time();
    position_ += dt * (pitch > 0.0f ? pitch : 0.0f);
    // Without a length the sound never ends by itself, and the wrap below would never finish.
    if (clip.length <= 0.0f) return;
    if (position_ >= clip.length) {
        // At length 1.0 a position of 2.3 wraps to 0.3.
        if (loop) {
            while (position_ >= clip.length) position_ -= clip.length;
        } else {
            stop();
        }
    }
}

}  // namespace engine
