// The blink: a touched obstacle swaps between its own look and the warning one.
#include "driving/failure.hpp"

#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

// Of each blink period, the obstacle keeps its own look this long before the warning one.
constexpr double blink_own_share = 0.2;

engine::MeshRenderer* renderer_of(engine::SceneObject* object) {
    return object ? object->get_component<engine::MeshRenderer>() : nullptr;
}

}  // namespace

engine::TimedSequence Failure::swap() {
    co_await engine::wait_game_seconds(blink_own_share);
    if (is_fail) {
        show_warning();
    } else {
        restore_obstacle();
    }
    timer = 0.0f;
}

void Failure::capture_obstacle() {
    engine::MeshRenderer* renderer = renderer_of(otherscript);
    original_material = renderer ? renderer->shared_material() : nullptr;
}

void Failure::show_warning() {
    engine::MeshRenderer* renderer = renderer_of(otherscript);
    if (renderer && swapmaterial) renderer->set_material(swapmaterial);
}

void Failure::restore_obstacle() {
    engine::MeshRenderer* renderer = renderer_of(otherscript);
    if (renderer && original_material) renderer->set_material(original_material);
}
