#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"

namespace engine {

// A burst of glowing bits rising from its object, for effects such as the finish zone's.
// play() starts a burst of `duration` seconds on the game clock; the particles live in a
// fixed pool so an effect never allocates while it plays.
class ParticleSystem final : public Component {
public:
    static constexpr std::size_t max_particles = 128;

    struct Particle {
        glm::vec3 position{0.0f};  // world space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float life = 0.0f;  // 0: unused
    };

    float duration = 1.5f;  // seconds of emission
    float rate = 60.0f;     // particles a second
    float lifetime = 1.2f;  // seconds a particle lives
    float speed = 3.0f;     // metres a second, upwards
    float spread = 1.5f;    // metres a second, sideways
    float radius = 2.0f;    // metres around the object where particles start
    float size = 0.18f;     // metres
    glm::vec4 color{0.2f, 1.0f, 0.45f, 1.0f};

    void play();
    void stop();
    // Emitting, or particles still in the air.
    bool is_playing() const { return emitting_ || alive_ > 0; }
    const std::array<Particle, max_particles>& particles() const { return particles_; }

    void on_update() override;
    void on_disable() override { stop(); }

private:
    void emit_one();
    std::array<Particle, max_particles> particles_{};
    std::size_t alive_ = 0;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float owed_ = 0.0f;  // fractional particles not yet emitted
};

}  // namespace engine
