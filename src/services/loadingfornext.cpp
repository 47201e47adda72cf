/*
 * Runs the default countdown, closes the object unless it bears the privacy panel's name, and
 * empties the bar on deactivation.
 */
#include "services/loadingfornext.hpp"

#include "platform/app/application.hpp"
#include "services/loadingforads.hpp"

void Loadingfornext::on_enable() {
    engine::log().info("Loading for ads");
    start_countdown();
}

void Loadingfornext::on_disable() {
    empty_bar();
}

void Loadingfornext::end_step() {
    if (object().name() != Loadingforads::privacy_panel_name) object().set_active(false);
}
