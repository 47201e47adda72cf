#pragma once

// What the window's keys and focus mean to the game.
// Escape or the back key: one step back out of the screen the player is on.
void game_back_key();
// The window lost the focus: a drive under way pauses.
void game_focus_lost();
