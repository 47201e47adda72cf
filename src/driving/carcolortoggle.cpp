/*
 * Paints the first material of a car body and moves the selection mark to match the colour index
 * kept in the preferences. That stored index is the shared state: a colour button only writes it
 * and clears colorchecked, and the next on_update reads it back and paints. Other code can ask for
 * a repaint the same way, by clearing the flag once the index is stored.
 */
#include "driving/carcolortoggle.hpp"

#include <cstddef>

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/base/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/type_registry.hpp"
#include "services/analytics/custom_analytics.hpp"

void Carcolortoggle::on_enable() {
    // While this marker reads 0 no colour has been picked yet, so index 2 (blue) is stored.
    // Setting the marker to 2 keeps later enables from overwriting the player's choice.
    if (prefs().get(keys::isgamestartedn) == 0) {
        prefs().set(keys::Carscolor, 2);
        prefs().set(keys::isgamestartedn, 2);
    }
    colorchecked = false;
    myRend = panel::component<engine::MeshRenderer>(WIRED(carmesh));
    if (myRend) materials = myRend->materials();
    apply_colour();
}

void Carcolortoggle::on_update() {
    // One request gives one repaint. An index out of range leaves the flag false, so the attempt
    // is made again each frame until a valid one is stored.
    if (colorchecked) return;
    const std::string name = materials.empty() ? std::string() : materials.front()->name;
    engine::log().trace("KK" + name);
    apply_colour();
}

void Carcolortoggle::apply_colour() {
    const int c = prefs().get(keys::Carscolor);
    // A stored index outside the five colours leaves the paint and the marks as they are.
    if (c < 0 || c >= colour_count) return;
    const auto i = static_cast<std::size_t>(c);
    // Only the paint depends on these checks: without a material or a matching colour entry the
    // mark still moves and the request still counts as done.
    if (!materials.empty() && i < uppercolor.size() && i < lowercolor.size()) {
        materials.front()->set_color(engine::Material::color_slot, uppercolor[i]);
        materials.front()->set_color(engine::Material::candy_color_slot, lowercolor[i]);
    }
    for (engine::SceneObject* mark : WIRED(selectedsprite)) panel::hide(mark);
    if (i < selectedsprite.size()) panel::show(selectedsprite[i]);
    colorchecked = true;
}

void Carcolortoggle::choose(int colour, const char* event) {
    prefs().set(keys::Carscolor, colour);
    colorchecked = false;
    CustomAnalytics::logDesignEvent(event);
}

void Carcolortoggle::onyellow() {
    choose(0, "On_Car_Yellow_Color");
}
void Carcolortoggle::onred() {
    choose(1, "On_Car_Red_Color");
}
void Carcolortoggle::onblue() {
    choose(2, "On_Car_Blue_Color");
}
void Carcolortoggle::onwhite() {
    choose(3, "On_Car_White_Color");
}
void Carcolortoggle::onblack() {
    choose(4, "On_Car_Black_Color");
}

void Carcolortoggle::describe(engine::TypeInfo& t) {
    t.field("selectedsprite", &Carcolortoggle::selectedsprite);
    t.field("carmesh", &Carcolortoggle::carmesh);
    t.field("myRend", &Carcolortoggle::myRend);
    t.field("colorchecked", &Carcolortoggle::colorchecked);
    t.method("onyellow", &Carcolortoggle::onyellow);
    t.method("onred", &Carcolortoggle::onred);
    t.method("onblue", &Carcolortoggle::onblue);
    t.method("onwhite", &Carcolortoggle::onwhite);
    t.method("onblack", &Carcolortoggle::onblack);
}
