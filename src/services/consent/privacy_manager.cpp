/*
 * Runs the consent scene as a chain of delayed steps. If consent is already stored, on_start shows
 * the loading panel and begins the chain; otherwise it shows the privacy panel and waits for
 * Accept to do so. The chain goes from loadads to GoToMain, which loads the game scene.
 */
#include "services/consent/privacy_manager.hpp"

#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "platform/scene/type_registry.hpp"
#include "services/analytics/custom_analytics.hpp"

void PrivacyManager::on_start() {
    engine::log().trace("0");
    // Any stored value other than 1 counts as not accepted.
    if (prefs().get(keys::PrivacyAccepted) != 1) {
        panel::show(WIRED(privacypanal));
        return;
    }
    panel::hide(WIRED(privacypanal));
    panel::show(WIRED(loading));
    engine::log().trace("1");
    // The first of two waits of step_delay: 3 seconds to loadads and 3 more to GoToMain, so the
    // game scene is requested after about 6.
    call_after(step_delay, &PrivacyManager::loadads);
}

void PrivacyManager::Accept() {
    // Stored before the event goes out, so a failed send still leaves the player accepted.
    prefs().set(keys::PrivacyAccepted, 1);
    CustomAnalytics::logPrivacyAccepted();
    panel::show(WIRED(loading));
    call_after(step_delay, &PrivacyManager::loadads);
}

void PrivacyManager::OpenPrivacy() {
    engine::app().links().open(engine::app().settings().privacy_policy_url);
}

void PrivacyManager::loadads() {
    engine::log().trace("2");
    // This step only logs and waits again; it requests no adverts itself.
    call_after(step_delay, &PrivacyManager::GoToMain);
}

void PrivacyManager::GoToMain() {
    engine::log().trace("3");
    engine::app().load_scene(game_scene);
}

void PrivacyManager::describe(engine::TypeInfo& t) {
    t.field("privacypanal", &PrivacyManager::privacypanal);
    t.field("loading", &PrivacyManager::loading);
    t.method("Accept", &PrivacyManager::Accept);
    t.method("OpenPrivacy", &PrivacyManager::OpenPrivacy);
    t.method("loadads", &PrivacyManager::loadads);
    t.method("GoToMain", &PrivacyManager::GoToMain);
}
