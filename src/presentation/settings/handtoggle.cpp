/*
 * Stores the chosen hand and keeps the looks of the two buttons in step with the stored value.
 * Each choice also raises ischeck, which DrivingControls answers by laying out the controls again.
 */
#include "presentation/settings/handtoggle.hpp"

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"
#include "services/analytics/custom_analytics.hpp"

void Handtoggle::lefthanded() {
    prefs().set(keys::Righthanded, 1);
    ischeck = true;
    CustomAnalytics::logDesignEvent("On_Left_Handed");
}

void Handtoggle::righthanded() {
    prefs().set(keys::Righthanded, 0);
    ischeck = true;
    CustomAnalytics::logDesignEvent("On_Right_Handed");
}

void Handtoggle::on_update() {
    // Elements 0 and 1 of both lists are read below, so shorter lists leave the sprites alone.
    if (updatedsprites.size() < 2 || originalsprites.size() < 2) return;
    // "Righthanded" 1 selects the left hand: the key's name reads the other way.
    const bool left = prefs().get(keys::Righthanded) == 1;
    if (auto* image = panel::component<engine::Image>(object().child(0)))
        image->sprite = left ? updatedsprites[0] : originalsprites[0];
    // The lists swap roles here: with 1 stored, child 0 looks selected and child 1 normal.
    if (auto* image = panel::component<engine::Image>(object().child(1)))
        image->sprite = left ? originalsprites[1] : updatedsprites[1];
}

void Handtoggle::describe(engine::TypeInfo& t) {
    t.method("lefthanded", &Handtoggle::lefthanded);
    t.method("righthanded", &Handtoggle::righthanded);
}
