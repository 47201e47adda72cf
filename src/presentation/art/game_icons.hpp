#pragma once

// The game's emblem: the window's icon, and what the simulated adverts advertise.
inline constexpr const char* game_emblem = "cone";

// Adds the game's pictures to the engine's sprite sheet, in the order the UI atlas lays them
// out. Icons: play, pause, home, restart, next, cone (also "cones"), star_empty, stars, sound,
// sound_off, music, music_off, map, lock, check, settings, vibrate, vibrate_off, hand,
// arrow_left, arrow_right, arrow_up, arrow_down, back, gas_pedal, brake_pedal, steering_wheel,
// coin, more, shield, no_ads, trophy, info, circle, ring. Stretched: level_open, level_locked
// (a dimmed tile; the padlock is drawn over it), glow (soft radial), gradient (light at the
// top). The game also draws the sheet's own close, star and video.
void add_game_icons();
