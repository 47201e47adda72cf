#pragma once
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class TypeInfo;
class TextLabel;
}  // namespace engine

// The keys panel of the options: each driving action's button shows its key; a press waits
// for the next key and gives it to that action (Escape keeps the old one), and reset gives
// back W, S, A, D and R. Each change is kept in settings.json at once.
class KeyRemap final : public engine::Component {
public:
    // One per action, in the order of engine::KeyBindings' actions.
    std::vector<engine::TextLabel*> keytexts;
    engine::TextLabel* prompt = nullptr;
    static inline engine::InstanceSlot<KeyRemap> current;

    static void describe(engine::TypeInfo& type);

    void on_create() override { current = this; }
    void on_enable() override;
    void on_disable() override;
    void onkey(int action);
    void onreset();
    // The key pressed while waiting, as the window delivers it.
    void take(int scancode);
    bool waiting() const { return waiting_ >= 0; }

private:
    void refresh();
    void wait();
    int waiting_ = -1;
};
