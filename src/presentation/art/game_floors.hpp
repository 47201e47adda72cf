#pragma once

// Adds the floors levels choose from to the engine's texture library: asphalt, concrete,
// grass, sand, painted_lines and parking_bays. Each is 256 texels a side and tiles, a repeat
// being 5 m of ground.
void add_game_floors();
