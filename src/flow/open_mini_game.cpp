/*
 * Logs the main menu's mini-game press as an analytics event, then asks the application to load
 * the scene at build_index, 2.
 */
#include "flow/open_mini_game.hpp"

#include "platform/app/application.hpp"
#include "platform/scene/type_registry.hpp"
#include "services/analytics/custom_analytics.hpp"

void OpenMiniGame::onminigame() {
    CustomAnalytics::logDesignEvent("Play_MiniGame_Main_Menu");
    engine::app().load_scene(build_index);
}

void OpenMiniGame::describe(engine::TypeInfo& t) {
    t.method("onminigame", &OpenMiniGame::onminigame);
}
