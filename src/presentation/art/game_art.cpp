/*
 * Registers icons, meshes and floors with the engine's libraries once, and makes each look-up
 * trigger that registration first.
 */
#include "presentation/art/game_art.hpp"

#include <mutex>

#include "platform/image/texture_library.hpp"
#include "platform/render/mesh_library.hpp"
#include "presentation/art/game_floors.hpp"
#include "presentation/art/game_icons.hpp"

void GameArt::add_to_engine() {
    static std::once_flag added;
    // Other threads wait here until the first call has finished. Nothing inside may use this
    // class's look-ups, which would re-enter call_once.
    std::call_once(added, [] {
        add_game_icons();
        for (GameMesh m : all_game_meshes) engine::MeshLibrary::add(build_game_mesh(m));
        add_game_floors();
    });
}

const engine::Mesh* GameArt::mesh(GameMesh mesh) {
    return find_mesh(game_mesh_name(mesh));
}

const engine::Mesh* GameArt::find_mesh(std::string_view name) {
    add_to_engine();
    return engine::MeshLibrary::find(name);
}

bool GameArt::has_floor(std::string_view id) {
    add_to_engine();
    return engine::TextureLibrary::has(id);
}
