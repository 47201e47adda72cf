/*
 * Runs whole engine frames and counts the particles whose life is above zero, because entries
 * without life may still be in the effect's list. The count is then held against what the render
 * queue draws, or against the size of the pool.
 */
#include <gtest/gtest.h>

#include "../engine_fixture.hpp"
#include "platform/app/application.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_queue.hpp"

namespace {

TEST(ParticleSystem, ABurstRisesThenEndsAndIsDrawnWhileItLasts) {
    engine_test::TestEngine engine;
    engine::Scene& scene = engine.scene();
    engine::SceneObject& zone = scene.create_object("zone");
    zone.transform().set_position({5, 0, 5});
    auto& effect = zone.add_component<engine::ParticleSystem>();
    effect.duration = 0.5f;
    effect.lifetime = 0.5f;
    auto frames = [&engine](int n) { engine.frames(n); };
    frames(2);
    EXPECT_FALSE(effect.is_playing());
    effect.play();
    frames(20);
    EXPECT_TRUE(effect.is_playing());
    std::size_t live = 0;
    for (const auto& p : effect.particles()) {
        if (p.life <= 0.0f) continue;
        ++live;
        EXPECT_GT(p.position.y, 0.0f);
        // The zone stands at x 5, and the 2 units beyond the radius leave room for sideways drift.
        EXPECT_NEAR(p.position.x, 5.0f, effect.radius + 2.0f);
    }
    EXPECT_GT(live, 5u);
    engine::RenderQueue queue;
    queue.collect(scene, nullptr);
    EXPECT_EQ(queue.drawn(), live);
    frames(40);  // emission and the last particles' lives are over
    EXPECT_FALSE(effect.is_playing());
    queue.collect(scene, nullptr);
    EXPECT_EQ(queue.drawn(), 0u);
}

TEST(ParticleSystem, AHugeTimeScaleEmitsAtMostOnePoolAFrame) {
    engine_test::TestEngine engine;
    auto& effect = engine.scene().create_object("zone").add_component<engine::ParticleSystem>();
    // At a time scale of 1e8, a span of 1e9 is ten unscaled seconds, so three frames neither end
    // the effect nor kill a particle and the pool stays full.
    effect.duration = 1e9f;
    effect.lifetime = 1e9f;
    engine.scene().time().set_time_scale(1e8f);
    effect.play();
    engine.frames(3);
    EXPECT_TRUE(effect.is_playing());
    std::size_t live = 0;
    for (const auto& p : effect.particles()) live += p.life > 0.0f ? 1 : 0;
    EXPECT_EQ(live, engine::ParticleSystem::max_particles);
}

}  // namespace
