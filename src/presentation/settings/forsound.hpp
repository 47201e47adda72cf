#pragma once
#include <vector>

#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The sound-on and sound-off buttons of one panel: element 0 shows while sound is off,
// element 1 while it is on.
class Forsound final : public engine::Component {
public:
    std::vector<engine::SceneObject*> soundbuttons;

    // A sound switch is waiting to be shown: the first pair that sees it refreshes.
    static inline engine::ClassField<Forsound, bool> chk{"chk"};

    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_update() override;

private:
    // 0 when "isvolume" showed off, 1 when on, -1 when it holds neither.
    int apply();
};
