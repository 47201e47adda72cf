/*
 * Runs a burst of particles in a fixed pool, where a life of zero marks a free slot. Each update
 * first ages and moves the live particles, then, while emitting, turns the elapsed time into whole
 * particles and carries the fraction over. Once the duration has passed, emission ends and the
 * particles in the air live out their time.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace engine {

void ParticleSystem::play() {
    emitting_ = true;
    elapsed_ = 0.0f;
    owed_ = 0.0f;
}

void ParticleSystem::stop() {
    emitting_ = false;
    for (Particle& p : particles_) p.life = 0.0f;
    alive_ = 0;
}

// Takes the first free slot; with the pool full, nothing is emitted.
void ParticleSystem::emit_one() {
    for (Particle& p : particles_) {
        if (p.life > 0.0f) continue;
        Random& random = scene().random();
        const float angle = random.range(0.0f, 6.2831853f);
        // The square root spreads the starts evenly over the disc; a uniform radius would crowd
        // them at the centre.
        const float r = radius * std::sqrt(random.range(0.0f, 1.0f));
        p.position = object().transform().position() +
                     glm::vec3(std::cos(angle) * r, 0.05f, std::sin(angle) * r);
        p.velocity = glm::vec3(random.range(-spread, spread), speed * random.range(0.6f, 1.0f),
                               random.range(-spread, spread));
        p.age = 0.0f;
        p.life = lifetime * random.range(0.7f, 1.0f);
        ++alive_;
        return;
    }
}

void ParticleSystem::on_update() {
    if (!is_playing()) return;
    const float dt = scene().time().delta_time();
    for (Particle& p : particles_) {
        if (p.life <= 0.0f) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.life = 0.0f;
            --alive_;
            continue;
        }
        p.position += p.velocity * dt;
        p.velocity *= 1.0f - 0.8f * dt;
    }
    if (!emitting_) return;
    elapsed_ += dt;
    // At 60 a second, a 0.04 s step owes 2.4: two are emitted and 0.4 is carried over.
    owed_ += rate * dt;
    // Past the pool's size the oldest would only be overwritten, and past 2^24 the float
    // no longer counts down: a huge time scale emits one pool's worth and drops the rest.
    const float due = std::floor(std::min(owed_, static_cast<float>(max_particles)));
    owed_ = owed_ >= static_cast<float>(max_particles) ? 0.0f : owed_ - due;
    for (int i = 0; i < static_cast<int>(due); ++i) emit_one();
    if (elapsed_ >= duration) emitting_ = false;
}

}  // namespace engine
