/*
 * Registers a handler by name that loads scene 0 when the script calls it.
 */
#include "presentation/menus/mini_game_index.hpp"

#include "platform/app/application.hpp"
#include "platform/scene/type_registry.hpp"

void MiniGameIndex::LoadScene() {
    engine::app().load_scene(0);
}

void MiniGameIndex::describe(engine::TypeInfo& t) {
    t.method("LoadScene", &MiniGameIndex::LoadScene);
}
