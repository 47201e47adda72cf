#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "../engine_fixture.hpp"
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene.hpp"

namespace {

// Keeps the volume each voice was last given.
class MixBackend final : public engine::AudioBackend {
public:
    std::map<int, float>* volumes;
    explicit MixBackend(std::map<int, float>& v) : volumes(&v) {}
    // Voices are numbered from 1 in the order they start, and the tests rely on it: the music is
    // 1, the horn 2 and the restarted horn 3.
    int start(const engine::AudioClip&, float volume, float, bool) override {
        (*volumes)[++next_] = volume;
        return next_;
    }
    void stop(int voice) override { volumes->erase(voice); }
    void update(int voice, float volume, float) override { (*volumes)[voice] = volume; }

private:
    int next_ = 0;
};

// The map is declared before the engine and so destroyed after it; the backend inside the engine
// keeps a pointer to it.
struct Mix {
    std::map<int, float> volumes;
    engine_test::TestEngine engine;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* horn = nullptr;

    Mix() {
        engine.app.audio().set_backend(std::make_unique<MixBackend>(volumes));
        music = &add("Music", engine::AudioGroup::music, 0.8f);
        horn = &add("Horn", engine::AudioGroup::effects, 0.5f);
    }
    engine::AudioSource& add(const char* name, engine::AudioGroup group, float volume) {
        auto& s = engine.scene().create_object(name).add_component<engine::AudioSource>();
        s.clip = {name, 60.0f};
        s.group = group;
        s.volume = volume;
        s.play();
        return s;
    }
};

// The music's gain scales the music alone, on what already plays and on what starts later;
// the effects keep their own.
TEST(AudioMix, EachGroupFollowsItsOwnGain) {
    Mix mix;
    ASSERT_EQ(mix.volumes.size(), 2u);
    EXPECT_FLOAT_EQ(mix.volumes[1], 0.8f);
    mix.engine.app.audio().set_gain(engine::AudioGroup::music, 0.5f);
    mix.engine.frames(1);
    // 0.8 of the source times 0.5 of the group gives 0.4.
    EXPECT_FLOAT_EQ(mix.volumes[1], 0.4f);
    EXPECT_FLOAT_EQ(mix.volumes[2], 0.5f);
    // Playing again starts a new voice, number 3.
    mix.horn->play();
    // No frame runs before the checks, so the new volume reaches voice 1 at once: 1.0 times 0.5.
    mix.music->set_volume(1.0f);
    EXPECT_FLOAT_EQ(mix.volumes[3], 0.5f) << "a restarted effect at full gain";
    EXPECT_FLOAT_EQ(mix.volumes[1], 0.5f) << "a new volume through the music's gain";
    mix.engine.app.audio().set_gain(engine::AudioGroup::effects, 0.0f);
    mix.engine.frames(1);
    EXPECT_FLOAT_EQ(mix.volumes[3], 0.0f);
    EXPECT_FLOAT_EQ(mix.volumes[1], 0.5f);
}

// Settings carry the two volumes in percent; setting them sets the gains.
TEST(AudioMix, SettingsSetTheGains) {
    Mix mix;
    mix.engine.app.change_settings([](engine::Settings& s) { s.music_volume = 25; }, false);
    EXPECT_FLOAT_EQ(mix.engine.app.audio().gain(engine::AudioGroup::music), 0.25f);
    EXPECT_FLOAT_EQ(mix.engine.app.audio().gain(engine::AudioGroup::effects), 1.0f);
    mix.engine.frames(1);
    // 25 percent is a gain of 0.25, and 0.8 times 0.25 gives 0.2.
    EXPECT_FLOAT_EQ(mix.volumes[1], 0.2f);
}

}  // namespace
