#pragma once
#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class TypeInfo;
}

// The level intro on the intro camera object: hides itself a moment after it is shown and
// brings the gameplay controls back.
class Sinwave final : public engine::Component {
public:
    static inline engine::ClassField<Sinwave, bool> start{"start"};  // the intro is running
    static inline engine::InstanceSlot<Sinwave> newinstance;

    bool isnow = false;      // the first 0.1 s after enabling have not passed yet
    bool forinvoke = false;  // the end of the intro is already scheduled

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_enable() override;
    void on_update() override;
    void on_application_quit() override;

    void ins();
    void forend();
    void forendd();
    void pn();
};
