#pragma once
#include <string>
#include <vector>

#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
}

// The handedness buttons of the options panel: child 0 the left hand, child 1 the right.
class Handtoggle final : public engine::Component {
public:
    std::vector<std::string> updatedsprites;   // selected look of child 0 and child 1
    std::vector<std::string> originalsprites;  // normal look of child 0 and child 1

    // The control layout must be applied again: raised by the handedness and control-mode
    // buttons and by the end of a level attempt, lowered once the layout is applied.
    static inline engine::ClassField<Handtoggle, bool> ischeck{"ischeck"};

    static void describe(engine::TypeInfo& type);

    void on_update() override;
    void lefthanded();
    void righthanded();
};
