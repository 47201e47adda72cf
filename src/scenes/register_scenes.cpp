/*
 * Fills the application before it runs: art first, then the script types, then one builder for
 * each of the build indexes 0, 1 and 2.
 */
#include "scenes/register_scenes.hpp"

#include "platform/app/application.hpp"
#include "presentation/art/game_art.hpp"
#include "scenes/consent_scene.hpp"
#include "scenes/game_scene.hpp"
#include "scenes/minigame_scene.hpp"
#include "scenes/script_types.hpp"

void register_scenes(engine::Application& app, const std::filesystem::path& levels_dir) {
    // Before any window opens: the UI atlas lays out the sprites it finds then.
    GameArt::add_to_engine();
    register_script_types(app.types());
    app.register_scene(0, [](engine::Scene& scene) { build_consent_scene(scene); });
    // The path is captured by value, so this builder keeps its own copy and does not depend on the
    // caller's argument staying alive.
    app.register_scene(1,
                       [levels_dir](engine::Scene& scene) { build_game_scene(scene, levels_dir); });
    app.register_scene(2, [](engine::Scene& scene) { build_minigame_scene(scene); });
}
