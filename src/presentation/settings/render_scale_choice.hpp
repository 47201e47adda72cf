#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The options' button for the size the 3D view is drawn at: each press takes the next of
// auto, 100 %, 75 % and 50 %, which the window uses from the next frame and settings.json
// keeps for the next start. The button says the one in use.
class RenderScaleChoice final : public engine::Component {
public:
    static constexpr float choices[] = {0.0f, 1.0f, 0.75f, 0.5f};  // 0: auto

    static void describe(engine::TypeInfo& type);
    // Words for a scale: "Auto" or its percentage.
    static const char* caption(float scale);

    void on_enable() override;
    void Next();

private:
    void show();
};
