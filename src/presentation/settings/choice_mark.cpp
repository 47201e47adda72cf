/*
 * Derives the colour, tick and caption each frame from the sprite found on the image, so it keeps
 * no record of the choice itself.
 */
#include "presentation/settings/choice_mark.hpp"

#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"

void ChoiceMark::on_late_update() {
    auto* image = object().get_component<engine::Image>();
    if (image == nullptr) return;
    const bool chosen = image->sprite == selectedsprite;
    image->color = chosen ? selectedcolor : normalcolor;
    // Tick and caption are compared first, so they are set only when they differ.
    if (tick != nullptr && tick->active_self() != chosen) tick->set_active(chosen);
    const std::string& text = chosen ? ontext : offtext;
    if (caption != nullptr && !text.empty() && caption->text != text) caption->set_text(text);
}

void ChoiceMark::describe(engine::TypeInfo& t) {
    t.field("tick", &ChoiceMark::tick).field("caption", &ChoiceMark::caption);
}
