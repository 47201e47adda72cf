/*
 * Shows the row of swatches that belongs to the car in use and turns a tap into a press of that
 * car's own colour button. The colour travels through the stored preference: the car's
 * Carcolortoggle writes it, and the preview models read it back when they next repaint.
 */
#include "driving/color_swatches.hpp"

#include <cstddef>

#include "driving/carcolortoggle.hpp"
#include "driving/change_car.hpp"
#include "flow/panel.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void ColorSwatches::on_enable() {
    show_row(ChangeCar::currentCar);
}

// The car may change by any path, a card's tap or a swap in a level, so the row follows
// the chooser rather than the cards.
void ColorSwatches::on_update() {
    if (ChangeCar::currentCar != shown_) show_row(ChangeCar::currentCar);
}

void ColorSwatches::show_row(int car) {
    const std::vector<engine::SceneObject*>& list = WIRED(rows);
    for (std::size_t i = 0; i < list.size(); ++i) panel::show(list[i], static_cast<int>(i) == car);
    // Recorded even when no row matches, so an index past the last row hides them all once and not
    // on every frame.
    shown_ = car;
}

void ColorSwatches::onswatch(int colour) {
    ChangeCar* chooser = ChangeCar::_instance.get();
    engine::SceneObject* car = chooser ? chooser->car_in_use() : nullptr;
    auto* paint = car ? car->get_component_in_children<Carcolortoggle>() : nullptr;
    if (paint == nullptr) return;
    switch (colour) {
        case 0:
            paint->onyellow();
            break;
        case 1:
            paint->onred();
            break;
        case 2:
            paint->onblue();
            break;
        case 3:
            paint->onwhite();
            break;
        case 4:
            paint->onblack();
            break;
        default:
            return;
    }
    // This comes after the handler has stored the colour. For a tap on 3, each preview reads index
    // 3 at its next update.
    for (Carcolortoggle* preview : previews) preview->colorchecked = false;
}

void ColorSwatches::describe(engine::TypeInfo& t) {
    t.field("rows", &ColorSwatches::rows);
    t.field("previews", &ColorSwatches::previews);
    t.method("onswatch", &ColorSwatches::onswatch);
}
