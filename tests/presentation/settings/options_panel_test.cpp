#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>
#include "../../scenes/game_scene_fixture.hpp"

#include "app/game_keys.hpp"
#include "platform/app/input_router.hpp"
#include "platform/app/key_bindings.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "platform/vehicle/driving_keys.hpp"

namespace {

constexpr glm::vec2 screen{1280.0f, 720.0f};

class OptionsPanel : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        app.set_settings_keeper([this](const engine::Settings& s) { kept.push_back(s); });
        gm().optionspanel->set_active(true);
        app.run_headless_frames(1);
    }
    engine::SceneObject& row(const char* name) {
        return *child(gm().optionspanel, {"Dialog", name});
    }
    static engine::SceneObject* child(engine::SceneObject* o,
                                      std::initializer_list<const char*> path) {
        for (const char* step : path) {
            engine::SceneObject* found = nullptr;
            for (std::size_t i = 0; o && i < o->child_count(); ++i)
                if (o->child(i)->name() == step) found = o->child(i);
            o = found;
        }
        return o;
    }
    // A player's click at a fraction of the way along an object.
    void click(engine::SceneObject& o, float along) {
        const engine::UiRect r = engine::UiHitTest::screen_rect(o, screen);
        const glm::vec2 at{r.min.x + r.size().x * along, r.center().y};
        input.press(-1, at, app.scene(), screen);
        input.release(-1, at, app.scene(), screen);
        app.run_headless_frames(1);
    }
    engine::InputRouter input;
    std::vector<engine::Settings> kept;
};

// Dragging the music slider to half way halves the music in the mix at once, leaves the
// effects alone, and keeps the value in the settings once the panel closes.
TEST_F(OptionsPanel, TheMusicSliderSetsTheMixAndIsKeptOnClose) {
    engine::SceneObject& slider = *child(&row("MusicRow"), {"Slider"});
    click(slider, 0.5f);
    EXPECT_EQ(app.settings().music_volume, 50);
    EXPECT_FLOAT_EQ(app.audio().gain(engine::AudioGroup::music), 0.5f);
    EXPECT_FLOAT_EQ(app.audio().gain(engine::AudioGroup::effects), 1.0f);
    EXPECT_EQ(child(&row("MusicRow"), {"Value"})->get_component<engine::TextLabel>()->text, "50%");
    EXPECT_TRUE(kept.empty()) << "nothing written while the handle moves";
    click(*child(&row("EffectsRow"), {"Slider"}), 0.0f);
    EXPECT_EQ(app.settings().effects_volume, 0);
    gm().optionspanel->set_active(false);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().music_volume, 50);
    EXPECT_EQ(kept.back().effects_volume, 0);
    // Opened again, the handles stand where they were left.
    gm().optionspanel->set_active(true);
    app.run_headless_frames(1);
    EXPECT_FLOAT_EQ(slider.get_component<engine::ScrollBar>()->value, 0.5f);
}

// The keys panel, as a player uses it: a key pressed after choosing GAS drives the car from
// then on (kept in the settings at once); a key the game keeps is refused and the wait goes
// on; Escape while waiting keeps the old key without closing anything; reset brings back W.
TEST_F(OptionsPanel, ARemappedKeyDrivesAndIsKept) {
    click(*child(&row("KeysRow"), {"ChangeKeys"}), 0.5f);
    engine::SceneObject* keys = child(gm().optionspanel, {"KeysPanel"});
    ASSERT_TRUE(keys != nullptr && keys->active_self());
    engine::SceneObject& gas = *child(keys, {"Dialog", "GasKey"});
    auto caption = [&gas] { return gas.child(0)->get_component<engine::TextLabel>()->text; };
    EXPECT_EQ(caption(), "W");
    click(gas, 0.5f);
    EXPECT_TRUE(app.capturing_key());
    EXPECT_TRUE(app.deliver_key(SDL_SCANCODE_F3));
    EXPECT_TRUE(app.capturing_key()) << "F3 refused, still waiting";
    EXPECT_TRUE(app.deliver_key(SDL_SCANCODE_G));
    EXPECT_FALSE(app.capturing_key());
    EXPECT_EQ(caption(), "G");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].keys.key(engine::KeyBindings::gas), SDL_SCANCODE_G);

    std::vector<unsigned char> state(SDL_NUM_SCANCODES, 0);
    state[SDL_SCANCODE_G] = 1;
    engine::DrivingKeys driving;
    engine::InputRouter::fill_driving_keys(state.data(), static_cast<int>(state.size()),
                                           app.settings().keys, driving);
    EXPECT_TRUE(driving.gas);

    click(gas, 0.5f);
    EXPECT_TRUE(app.deliver_key(SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(caption(), "G");
    EXPECT_TRUE(keys->active_self()) << "Escape only ended the wait";
    click(*child(keys, {"Dialog", "ResetButton"}), 0.5f);
    EXPECT_EQ(caption(), "W");
    EXPECT_EQ(app.settings().keys, engine::KeyBindings());
    // Back closes the keys first, then the options under them.
    game_back_key();
    EXPECT_FALSE(keys->active_self());
    EXPECT_TRUE(gm().optionspanel->active_self());
    game_back_key();
    EXPECT_FALSE(gm().optionspanel->active_self());
}

}  // namespace
