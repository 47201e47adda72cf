#pragma once
#include <climits>
#include <string>

#include "flow/pref_keys.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"

// The game's one store, for the components that read and write its keys (flow/pref_keys.hpp).
inline engine::PrefStore& prefs() {
    return engine::app().prefs();
}

// Stored counters stop at the int limits: a tampered or long-played store never wraps a
// balance negative.
inline int saturated_sum(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

// The stored level number as the player sees it, for labels and event names.
inline std::string level_shown() {
    return std::to_string(static_cast<long long>(prefs().get(keys::levelnumber)) + 1);
}
