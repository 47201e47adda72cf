/*
 * Raises an image's fill amount by frame time and wraps it to zero, also clearing it on enable and
 * disable.
 */
#include "presentation/ambient/foranim.hpp"

#include "flow/panel.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"

void Foranim::on_enable() {
    set_fill(0.0f);
}

void Foranim::on_disable() {
    set_fill(0.0f);
}

void Foranim::on_update() {
    auto* image = panel::component<engine::Image>(WIRED(Image));
    if (image == nullptr) return;
    // Tested before the step is added, so a frame that reaches 1 stays full until the next update.
    if (image->fill_amount >= 1.0f) image->set_fill_amount(0.0f);
    image->set_fill_amount(image->fill_amount + scene().time().delta_time() * 0.2f);
}

void Foranim::set_fill(float amount) {
    if (auto* image = panel::component<engine::Image>(WIRED(Image))) {
        image->set_fill_amount(amount);
    }
}

void Foranim::describe(engine::TypeInfo& t) {
    t.field("Image", &Foranim::Image);
}
