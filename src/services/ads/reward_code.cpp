/*
 * Turns a reward code into text for log lines, always with its number and with a name when the
 * code is a known one.
 */
#include "services/ads/reward_code.hpp"

namespace {

const char* name_of(RewardCode code) {
    // Every enumerator needs its own case: one left out would reach the null return and be logged
    // as a bare number.
    switch (code) {
        case RewardCode::none:
            return "none";
        case RewardCode::main_menu_cones:
            return "main_menu_cones";
        case RewardCode::triple_cones:
            return "triple_cones";
        case RewardCode::skip_to_frontier:
            return "skip_to_frontier";
        case RewardCode::store_cones:
            return "store_cones";
        case RewardCode::skip_played_level:
            return "skip_played_level";
        case RewardCode::revive:
            return "revive";
        case RewardCode::collision_help:
            return "collision_help";
    }
    return nullptr;  // a number a script made up
}

}  // namespace

std::string to_string(RewardCode code) {
    std::string text = std::to_string(static_cast<int>(code));
    // Code 7 gives "7 (collision_help)", while an unlisted 12 gives just "12".
    if (const char* name = name_of(code)) text += std::string(" (") + name + ")";
    return text;
}
