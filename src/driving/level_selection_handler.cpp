#include "driving/level_selection_handler.hpp"

#include "flow/game_prefs.hpp"
#include "flow/pref_keys.hpp"
#include "flow/unset_references.hpp"
#include "platform/base/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void LevelSelectionHandler::on_enable() {
    for (engine::SceneObject* shiner : WIRED(shiners)) {
        if (shiner) shiner->set_active(false);
    }
    // After the last level is completed "levelsunlocked" is one past the last button, and
    // then no button is marked.
    const int newest = prefs().get(keys::levelsunlocked);
    if (newest < 0 || newest >= static_cast<int>(shiners.size())) return;
    if (engine::SceneObject* shiner = shiners[static_cast<std::size_t>(newest)]) {
        shiner->set_active(true);
    }
}

void LevelSelectionHandler::describe(engine::TypeInfo& t) {
    t.field("shiners", &LevelSelectionHandler::shiners);
}
