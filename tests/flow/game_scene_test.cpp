#include <gtest/gtest.h>

#include <memory>

#include "../scenes/game_scene_fixture.hpp"
#include "driving/color_swatches.hpp"
#include "driving/levelm.hpp"
#include "driving/lfc.hpp"
#include "flow/gamemng.hpp"
#include "flow/pref_keys.hpp"
#include "platform/ads/ad_config.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "scenes/register_scenes.hpp"
#include "services/ads/plenvo_ads.hpp"

namespace {

using GameScene = GameSceneFixture;

TEST_F(GameScene, TheConsentSceneLeadsToTheGameSceneWithEightyLevels) {
    app.prefs().set(keys::PrivacyAccepted, 1);
    app.load_scene(0);
    app.run_headless_frames(3);
    ASSERT_EQ(app.scene_index(), 0);
    // Two waits of three seconds on the loading panel.
    app.run_headless_frames(6 * 60 + 2);
    ASSERT_EQ(app.scene_index(), 1);
    ASSERT_NE(Gamemng::newinstance, nullptr);
    EXPECT_EQ(gm().lm->Make_Level.size(), 80u);
    EXPECT_EQ(gm().levelselection->child_count(), 80u);
    for (const auto& line : app.log().lines()) {
        EXPECT_EQ(line.text.find("levels could not be read"), std::string::npos) << line.text;
    }
}

// Every UI rectangle lies on the 1920x1080 canvas; what a viewport clips, its viewport does.
TEST_F(GameScene, TheLayoutFitsTheReferenceCanvas) {
    const engine::UiRect canvas{{0.0f, 0.0f}, {1920.0f, 1080.0f}};
    int checked = 0;
    for (auto* rt : app.scene()->components_of<engine::RectTransform>(true)) {
        if (rt->object().get_component<engine::Canvas>()) continue;
        const engine::RectTransform* seen = rt;
        for (const engine::SceneObject* o = rt->object().parent(); o != nullptr; o = o->parent()) {
            if (o->get_component<engine::RectMask>())
                seen = o->get_component<engine::RectTransform>();
        }
        const engine::UiRect r = seen->canvas_rect(canvas);
        EXPECT_GE(r.min.x, -1.0f) << rt->object().name();
        EXPECT_GE(r.min.y, -1.0f) << rt->object().name();
        EXPECT_LE(r.max.x, 1921.0f) << rt->object().name();
        EXPECT_LE(r.max.y, 1081.0f) << rt->object().name();
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

// A tap in the middle of a shown button reaches that button, not a panel over it.
TEST_F(GameScene, ShownButtonsTakeTapsAtTheirCentre) {
    const engine::UiRect canvas{{0.0f, 0.0f}, {1920.0f, 1080.0f}};
    auto tap_reaches = [&](engine::SceneObject* o) {
        const auto* rt = o->get_component<engine::RectTransform>();
        return engine::UiHitTest::button_at_canvas(*app.scene(),
                                                   rt->canvas_rect(canvas).center()) ==
               o->get_component<engine::Button>();
    };
    // The first start shows the tutorial over the menu, and its Play comes first.
    EXPECT_TRUE(tap_reaches(gm().newtut->child(0)->child(2)));
    EXPECT_FALSE(tap_reaches(gm().MainMenu->child(1)));
    gm().ontutplay();
    app.run_headless_frames(2);
    EXPECT_TRUE(tap_reaches(gm().MainMenu->child(1)));
    gm().Play();
    app.run_headless_frames(2);
    EXPECT_TRUE(tap_reaches(gm().levelselection->child(0)));
    EXPECT_FALSE(tap_reaches(gm().levelselection->child(1)));  // locked
    gm().onlevelclick(0);
    app.run_headless_frames(140);
    gm().ontutplay();
    app.run_headless_frames(20);
    ASSERT_TRUE(gm().gameplayui->active_in_hierarchy());
    EXPECT_TRUE(tap_reaches(gm().gameplayui->child(4)));  // the map button
}

// The swatches lie on the car's card, itself a button: a tap on one reaches that swatch,
// not the card (what a swatch does is the scenarios' part).
TEST_F(GameScene, ATapOnASwatchReachesItNotTheCard) {
    gm().ontutplay();
    app.run_headless_frames(2);
    const glm::vec2 screen{1920.0f, 1080.0f};
    engine::SceneObject* row = app.scene()->components_of<ColorSwatches>().front()->rows.at(0);
    ASSERT_TRUE(row->active_in_hierarchy());
    for (int k = 0; k < 5; ++k) {
        engine::SceneObject* swatch = row->child(static_cast<std::size_t>(k));
        const glm::vec2 centre = engine::UiHitTest::screen_rect(*swatch, screen).center();
        engine::Button* hit = engine::UiHitTest::button_at(*app.scene(), screen, centre);
        EXPECT_EQ(hit, swatch->get_component<engine::Button>()) << "swatch " << k;
    }
}

TEST_F(GameScene, TheMissOutTimerFillsInAboutASecondAndStartsOver) {
    gm().isactivenow = true;
    auto* fill = gm().missoutfillimage->get_component<engine::Image>();
    app.run_headless_frames(30);
    EXPECT_NEAR(fill->fill_amount, 0.5f, 0.02f);
    app.run_headless_frames(30);
    EXPECT_LT(fill->fill_amount, 0.1f);
}

// A shorter level table never offers a button past its last row, even when the store says
// those levels are open.
TEST_F(GameScene, TheGridOpensNoButtonPastTheLevelTable) {
    gm().lm->Make_Level.resize(3);
    app.prefs().set(keys::levelsunlocked, 79);
    gm().levelgridrefresh();
    auto open = [&](std::size_t i) {
        return gm().levelselection->child(i)->get_component<engine::Button>()->interactable;
    };
    EXPECT_TRUE(open(2));
    EXPECT_FALSE(open(3));
    EXPECT_FALSE(open(79));
    EXPECT_EQ(gm().levelselection->child_count(), 80u);
}

}  // namespace

// The wrapper is the only way to adverts: with none in the scene every request is skipped.
TEST_F(GameScene, WithoutTheAdWrapperEveryRequestIsSkipped) {
    auto owned = std::make_unique<engine::SimulatedAdService>(app, engine::AdConfig::defaults());
    engine::SimulatedAdService* service = owned.get();
    app.set_ads(std::move(owned));
    app.scene()->destroy(PlenvoAds::Instance()->object());
    app.run_headless_frames(1);
    service->clear_calls();
    ASSERT_EQ(PlenvoAds::Instance(), nullptr);
    gm().Play();
    app.run_headless_frames(2);
    gm().onlevelselectionback();
    gm().Play();
    app.run_headless_frames(2);
    gm().onlevelclick(0);
    app.run_headless_frames(140);
    gm().onfailskip();
    gm().onrevivenew();
    gm().onreviveback();
    gm().onsuccessnext();
    app.run_headless_frames(200);
    EXPECT_TRUE(service->calls().empty()) << service->calls().front();
    EXPECT_TRUE(gm().gameplayui->active_self());
}

// A course is built the first time it is shown, and only then: a start has built none, and a
// level played again after another keeps what it was built with.
TEST_F(GameScene, ACourseIsBuiltWhenFirstPlayedAndOnlyOnce) {
    const std::vector<levels>& rows = gm().lm->Make_Level;
    ASSERT_EQ(rows.size(), 80u);
    for (const levels& row : rows) EXPECT_FALSE(row.CourseRoot->content_built());
    EXPECT_EQ(app.scene()->pending_content(), 80u);

    gm().Play();
    app.run_headless_frames(2);
    gm().onlevelclick(0);
    app.run_headless_frames(140);
    ASSERT_TRUE(gm().manager->get_component<Levelm>()->enabled());
    engine::SceneObject& first = *rows[0].CourseRoot;
    ASSERT_TRUE(first.active_in_hierarchy());
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i].CourseRoot->content_built());
    EXPECT_EQ(app.scene()->pending_content(), 79u);
    // Dressed and culled as it is built.
    EXPECT_NE(first.get_component<LFC>(), nullptr);
    EXPECT_EQ(first.child(first.child_count() - 1)->name(), "Surroundings");
    const std::size_t children = first.child_count();
    const std::size_t components = first.components().size();
    const std::size_t renderers = app.scene()->components_of<engine::MeshRenderer>(true).size();

    gm().onlevelclick(1);
    app.run_headless_frames(140);
    EXPECT_TRUE(rows[1].CourseRoot->active_in_hierarchy());
    EXPECT_FALSE(first.active_self());
    gm().onlevelclick(0);
    app.run_headless_frames(140);
    EXPECT_TRUE(first.active_in_hierarchy());
    EXPECT_EQ(first.child_count(), children);
    EXPECT_EQ(first.components().size(), components);
    EXPECT_GT(app.scene()->components_of<engine::MeshRenderer>(true).size(), renderers);
    EXPECT_EQ(app.scene()->pending_content(), 78u);
}
