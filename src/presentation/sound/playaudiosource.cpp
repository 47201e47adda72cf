/*
 * Ties the audio source to the component's enabled state, playing on enable and stopping on
 * disable; an object without a source is passed over.
 */
#include "presentation/sound/playaudiosource.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene_object.hpp"

void Playaudiosource::on_enable() {
    if (auto* source = object().get_component<engine::AudioSource>()) source->play();
}

void Playaudiosource::on_disable() {
    if (auto* source = object().get_component<engine::AudioSource>()) source->stop();
}
