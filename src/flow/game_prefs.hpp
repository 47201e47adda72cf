#pragma once
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"

// The game's one store, for the components that read and write its keys (flow/pref_keys.hpp).
inline engine::PrefStore& prefs() {
    return engine::app().prefs();
}
