/*
 * Steps the render scale setting through the fixed list of choices and writes the matching words
 * on the button. No index is kept: a press and the caption both find their place in the list from
 * the stored value through nearest(), so they agree even on a value that is not in it.
 */
#include "presentation/settings/render_scale_choice.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/app/application.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"

namespace {

// The choice nearest `scale`, so a value written by hand in the settings file still steps on.
std::size_t nearest(float scale) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < std::size(RenderScaleChoice::choices); ++i) {
        // The strict comparison keeps the earlier choice on a tie: 0.875 lies 0.125 from both 1.0
        // and 0.75 and gives 1.0.
        if (std::abs(RenderScaleChoice::choices[i] - scale) <
            std::abs(RenderScaleChoice::choices[best] - scale)) {
            best = i;
        }
    }
    return best;
}

}  // namespace

const char* RenderScaleChoice::caption(float scale) {
    // The case numbers are positions in choices, so reordering that list means reordering these.
    switch (nearest(scale)) {
        case 1:
            return "100 %";
        case 2:
            return "75 %";
        case 3:
            return "50 %";
        default:
            return "Auto";
    }
}

void RenderScaleChoice::on_enable() {
    show();
}

void RenderScaleChoice::Next() {
    // The remainder wraps the end round to the start: 0.5 is index 3, and (3 + 1) % 4 gives 0,
    // auto.
    const float next =
        choices[(nearest(engine::app().settings().render_scale) + 1) % std::size(choices)];
    engine::app().change_settings([next](engine::Settings& s) { s.render_scale = next; });
    show();
}

void RenderScaleChoice::show() {
    if (auto* label = object().get_component_in_children<engine::TextLabel>()) {
        label->set_text(caption(engine::app().settings().render_scale));
    }
}

void RenderScaleChoice::describe(engine::TypeInfo& t) {
    t.method("Next", &RenderScaleChoice::Next);
}
