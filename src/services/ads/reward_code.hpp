#pragma once
#include <string>

// What a rewarded video pays once watched to the end, given with the video request. The
// numbers are the ones scripts pass to PlenvoAds.ShowRewardedVideo.
enum class RewardCode : int {
    none = 0,               // pays nothing of the game's (the mini-game pays through buttons)
    main_menu_cones = 1,    // the main menu's video: 100 cones and the triple-reward offer
    triple_cones = 2,       // the triple-reward offer: 200 more
    skip_to_frontier = 3,   // the level selection's skip of the next locked level
    store_cones = 4,        // the store's video: 100 cones and the triple-reward offer
    skip_played_level = 5,  // the pause or failure panel's skip of the level being played
    revive = 6,             // the revive offer: the attempt goes on
    collision_help = 7,     // the collision help: two touches of an attempt forgiven
};

// For log lines: the code's number, and its name when it has one.
std::string to_string(RewardCode code);
