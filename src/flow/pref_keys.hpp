#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Every key the game keeps in the PrefStore. Each holds an integer; an absent key reads 0.
// Level indices count from 0; whatever the player sees counts from 1. A new key also goes
// into `all`, which is how scripts and tools tell a key of the game from a typo.
namespace keys {

// Progress and currency

// Index of the level that is selected, playing or just finished. Wraps to 0 at the end of
// the level table.
inline constexpr std::string_view levelnumber = "levelnumber";
// Highest level index that may be played; level buttons 0 up to it are open. Only grows.
inline constexpr std::string_view levelsunlocked = "levelsunlocked";
// Currency balance; 100 on the first start, +50 per completed level, debits of 200.
inline constexpr std::string_view cones = "cones";

// First-run and one-time markers

// 0 never started, 1 started but no level loaded yet, 2 a level has been loaded once.
inline constexpr std::string_view isgamestarted = "isgamestarted";
// 1 once the player has started the first-play tutorial.
inline constexpr std::string_view isnowfortut = "isnowfortut";
// First-run marker of the vehicle-colour chooser (2 once it ran).
inline constexpr std::string_view isgamestartedn = "isgamestartedn";
// 1 once a level has been set up; from then on every set-up runs the intro camera.
inline constexpr std::string_view isf = "isf";
// 1 once the intro has preset the follow-camera orbit in this run; 0 again at quit.
inline constexpr std::string_view Uvo = "Uvo";

// Flags of the current level attempt (back to 0 when an attempt starts)

// 1 while the failure panel belongs to the current attempt.
inline constexpr std::string_view nowfail = "nowfail";
// 1 when the rating dialog was shown in place of the success panel.
inline constexpr std::string_view nowsuccess = "nowsuccess";
// 1 when a revive for cones found too few cones and opened the store.
inline constexpr std::string_view nowrevive = "nowrevive";
// Obstacle contacts of this attempt, counted while the collision help is on.
inline constexpr std::string_view collisions = "collisions";
// 1 while the collision-help option bought with a video is on.
inline constexpr std::string_view Collisionsoptionadapted = "Collisionsoptionadapted";

// Navigation flags

// 1 when a pause-or-fail skip opened the store for lack of cones; closing it relaunches.
inline constexpr std::string_view fromlevel = "fromlevel";
// 1 when a level was chosen while the collision-help offer showed; its answer opens the
// main loading screen.
inline constexpr std::string_view ismain = "ismain";

// Offers and rating

// 1 = never show the collision-help offer; written 1 by every game-manager creation.
inline constexpr std::string_view neverask = "neverask";
// 1 once the rating dialog was answered with any number of stars.
inline constexpr std::string_view israted = "israted";
// 0-based index of the star last pressed in the rating dialog.
inline constexpr std::string_view stars = "stars";

// Settings

// Sound toggle: 1 on, 0 off; 1 on the first start.
inline constexpr std::string_view isvolume = "isvolume";
// Index of the music track last drawn.
inline constexpr std::string_view soundtracknumber = "soundtracknumber";
// 0 = vibrate on an obstacle contact, 1 = no vibration.
inline constexpr std::string_view Vibrate = "Vibrate";
// Control layout: 1 = left-handed, 0 = right-handed (the name reads the other way).
inline constexpr std::string_view Righthanded = "Righthanded";
// Vehicle colour: 0 yellow, 1 red, 2 blue, 3 white, 4 black; 2 on the first run.
inline constexpr std::string_view Carscolor = "Carscolor";

// Consent

// 1 once the privacy notice was accepted.
inline constexpr std::string_view PrivacyAccepted = "PrivacyAccepted";

// Spin-wheel mini-game

// The wheel's own coins: won on the wheel, traded for cones on its exchange screen.
inline constexpr std::string_view wheelcoins = "wheelcoins";
// Calendar day (days since 1970-01-01, local time) of the last daily free spin. It only
// grows, so a clock set back grants nothing until that day has come round again.
inline constexpr std::string_view wheelday = "wheelday";
// Turns won on the wheel's free-turn segment and not yet spun.
inline constexpr std::string_view wheelturns = "wheelturns";

// Every key above, once.
inline constexpr std::array all = {
    levelnumber,
    levelsunlocked,
    cones,
    isgamestarted,
    isnowfortut,
    isgamestartedn,
    isf,
    Uvo,
    nowfail,
    nowsuccess,
    nowrevive,
    collisions,
    Collisionsoptionadapted,
    fromlevel,
    ismain,
    neverask,
    israted,
    stars,
    isvolume,
    soundtracknumber,
    Vibrate,
    Righthanded,
    Carscolor,
    PrivacyAccepted,
    wheelcoins,
    wheelday,
    wheelturns,
};

constexpr bool is_known(std::string_view key) {
    return std::find(all.begin(), all.end(), key) != all.end();
}

static_assert(
    [] {
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                if (all[i] == all[j]) return false;
            }
        }
        return true;
    }(),
    "a key is listed twice");

}  // namespace keys
