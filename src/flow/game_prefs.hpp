#pragma once
#include <string>

#include "flow/pref_keys.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"

// The game's one store, for the components that read and write its keys (flow/pref_keys.hpp).
inline engine::PrefStore& prefs() {
    return engine::app().prefs();
}

// The stored level number as the player sees it, for labels and event names.
inline std::string level_shown() {
    return std::to_string(prefs().get(keys::levelnumber) + 1);
}
