/*
 * Lets the player give an action another key. onkey marks the action as waiting and asks the
 * application for the next key; take then backs out, refuses the key and asks again, or stores it
 * in the settings. waiting_ holds the action being changed or -1, and refresh redraws the rows
 * from it and the settings.
 */
#include "presentation/settings/key_remap.hpp"

#include <string>

#include "platform/app/application.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"

namespace {

constexpr const char* usual_prompt = "The arrows and Space drive too.";
constexpr const char* waiting_prompt = "Press a key (Escape keeps the old one).";
constexpr const char* refused_prompt = "That key has a use of its own. Press another.";

void say(engine::TextLabel* label, const std::string& text) {
    if (label != nullptr) label->set_text(text);
}

}  // namespace

void KeyRemap::on_enable() {
    waiting_ = -1;
    refresh();
    say(prompt, usual_prompt);
}

void KeyRemap::on_disable() {
    // The pending callback holds this component's pointer, so it is withdrawn when the panel
    // closes.
    if (waiting()) engine::app().stop_capturing_key();
    waiting_ = -1;
}

void KeyRemap::onkey(int action) {
    if (action < 0 || action >= engine::KeyBindings::action_count) return;
    waiting_ = action;
    // Redraws every row, so one that was waiting before gets its key name back.
    refresh();
    say(prompt, waiting_prompt);
    wait();
}

void KeyRemap::wait() {
    engine::app().capture_next_key([this](int scancode) { take(scancode); });
}

void KeyRemap::take(int scancode) {
    if (!waiting()) return;
    if (engine::KeyBindings::backs_out(scancode)) {
        waiting_ = -1;
        refresh();
        say(prompt, usual_prompt);
        return;
    }
    if (engine::KeyBindings::kept(scancode)) {
        say(prompt, refused_prompt);
        // The refused key used up the capture, so another is requested; waiting_ is kept and the
        // row still shows its dots.
        wait();
        return;
    }
    const int action = waiting_;
    // Cleared before refresh, which would otherwise draw the dots again instead of the new key.
    waiting_ = -1;
    engine::app().change_settings(
        [action, scancode](engine::Settings& s) { s.keys.assign(action, scancode); });
    refresh();
    say(prompt, usual_prompt);
}

void KeyRemap::onreset() {
    if (waiting()) engine::app().stop_capturing_key();
    waiting_ = -1;
    // Replaces the bindings of all actions at once with a default-built set.
    engine::app().change_settings([](engine::Settings& s) { s.keys = engine::KeyBindings(); });
    refresh();
    say(prompt, usual_prompt);
}

void KeyRemap::refresh() {
    const engine::KeyBindings& keys = engine::app().settings().keys;
    // The row's index is the action's number, so keytexts must follow the order of the actions.
    for (std::size_t a = 0; a < keytexts.size(); ++a) {
        const int action = static_cast<int>(a);
        say(keytexts[a],
            action == waiting_ ? "..." : engine::KeyBindings::key_name(keys.key(action)));
    }
}

void KeyRemap::describe(engine::TypeInfo& t) {
    t.field("keytexts", &KeyRemap::keytexts).field("prompt", &KeyRemap::prompt);
    t.method("onkey", &KeyRemap::onkey);
    t.method("onreset", &KeyRemap::onreset);
}
