#pragma once
#include <string_view>

#include "platform/render/mesh.hpp"
#include "presentation/art/game_mesh.hpp"

// The game's own pictures and shapes, kept in the engine's libraries: its icons in the sprite
// sheet (game_icons.hpp), its meshes in the mesh library (game_mesh.hpp) and its floors in
// the texture library (game_floors.hpp).
//
// They go in once a process, when the game's scenes are registered: before any window is
// open, since the UI atlas lays out every sprite as it is built. So the window, screenshot
// mode, headless runs, tests and benchmarks that start the game all draw the same art. The
// look-ups below put it in first as well, for code that reads levels or builds courses
// without the scenes (the level fuzzer, a test of one course).
class GameArt {
public:
    static void add_to_engine();

    // Never null.
    static const engine::Mesh* mesh(GameMesh mesh);
    // What a level file may name: one of the game's meshes or an engine shape; nullptr for
    // anything else.
    static const engine::Mesh* find_mesh(std::string_view name);
    static bool has_floor(std::string_view id);
};
