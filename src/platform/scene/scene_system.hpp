#pragma once

namespace engine {

class Scene;

// A per-scene service (the physics world is one) that the scene steps at the start of each
// frame, before any component's frame step. It is destroyed after every object of its scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void physics_phase(Scene&) {}
};

}  // namespace engine
