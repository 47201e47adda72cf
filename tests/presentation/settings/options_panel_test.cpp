#include <gtest/gtest.h>

#include <vector>

#include "../../scenes/game_scene_fixture.hpp"
#include "platform/app/input_router.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_hit_test.hpp"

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

}  // namespace
