#pragma once
#include "platform/audio/audio_system.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class TextLabel;
}  // namespace engine

// One volume slider of the options panel, on the scroll bar it reads: the music's or the
// effects' share of the mix. The mix follows the handle as it moves; settings.json keeps
// the value once the panel closes.
class VolumeSlider final : public engine::Component {
public:
    engine::AudioGroup group = engine::AudioGroup::effects;
    engine::TextLabel* valuetext = nullptr;  // "80%"

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;
    void on_disable() override;

private:
    int stored() const;
    void show(int percent);
    bool changed_ = false;
};
