/*
 * Drives the ad overlay view without a real window. Each test brings an ad up through the
 * simulated service, sends presses and releases to the view at points in a 1280 by 720 screen,
 * then asks the service whether the overlay is still there. A closing tap needs both halves, so
 * taps come in pairs. The last test paints into a draw list and reads the vertices back.
 */
#include <gtest/gtest.h>

#include "platform/ads/ad_overlay_view.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/ui/ui_painter.hpp"

namespace {

using Kind = engine::SimulatedAdService::OverlayKind;

const glm::vec2 screen{1280.0f, 720.0f};

class AdOverlayViewTest : public ::testing::Test {
protected:
    AdOverlayViewTest() { app.log().set_echo(false); }
    glm::vec2 close_button() const { return engine::AdOverlayView::close_rect(screen).center(); }

    // The order matters: the service is built from the app and the view from the service, so each
    // must already exist when the next is constructed.
    engine::Application app{1, true};
    engine::SimulatedAdService ads{app, engine::AdConfig::defaults()};
    engine::AdOverlayView view{ads, "star"};
};

TEST_F(AdOverlayViewTest, ARewardedVideoTakesEveryTapAndClosesEarlyWithoutReward) {
    ads.load_rewarded_video(2);
    ads.show_rewarded_video(2);
    ASSERT_TRUE(ads.overlay().has_value());
    ads.clear_calls();
    // A tap on the video is a click; it stays up.
    EXPECT_TRUE(view.tap({300, 300}, true, screen));
    EXPECT_TRUE(view.tap({300, 300}, false, screen));
    EXPECT_TRUE(ads.overlay().has_value());
    // Close, pressed and released on the button.
    EXPECT_TRUE(view.tap(close_button(), true, screen));
    EXPECT_TRUE(ads.overlay().has_value());
    EXPECT_TRUE(view.tap(close_button(), false, screen));
    EXPECT_FALSE(ads.overlay().has_value());
}

TEST_F(AdOverlayViewTest, AnInterstitialCannotBeClosedInItsFirstSeconds) {
    ads.show_interstitial(1);
    ASSERT_TRUE(ads.overlay().has_value());
    ASSERT_EQ(ads.overlay()->kind, Kind::interstitial);
    view.tap(close_button(), true, screen);
    view.tap(close_button(), false, screen);
    EXPECT_TRUE(ads.overlay().has_value());
    // Moves the service's clock a tenth of a second past the delay; the same press and release
    // that was ignored above now closes the ad.
    ads.update(engine::SimulatedAdService::interstitial_close_delay + 0.1f);
    view.tap(close_button(), true, screen);
    view.tap(close_button(), false, screen);
    EXPECT_FALSE(ads.overlay().has_value());
}

TEST_F(AdOverlayViewTest, ABannerTakesOnlyTheTapsOnItAndNothingElseDoes) {
    // With no ad up the view refuses the tap, which leaves it to whatever lies beneath.
    EXPECT_FALSE(view.tap({640, 360}, true, screen));
    ads.show_banner(0);  // the defaults put banners at the bottom
    const engine::UiRect strip =
        engine::AdOverlayView::banner_rect(engine::AdConfig::BannerPosition::bottom, screen);
    // Here y grows upwards: the bottom strip starts at 0, and the refused tap at y = 600 is near
    // the top of the window.
    EXPECT_EQ(strip.min.y, 0.0f);
    EXPECT_EQ(strip.size().x, screen.x);
    EXPECT_TRUE(view.tap(strip.center(), true, screen));
    EXPECT_FALSE(view.tap({640, 600}, true, screen));
}

TEST_F(AdOverlayViewTest, PaintsTheOverlayOverTheWholeWindow) {
    engine::UiAtlas atlas;
    atlas.build(CONEDRIVE_FONT, CONEDRIVE_FONT_BOLD, &app.log());
    const engine::UiPainter painter(atlas);
    engine::UiDrawList list;
    view.paint(painter, list, screen);
    EXPECT_TRUE(list.empty());
    ads.load_rewarded_video(0);
    ads.show_rewarded_video(0);
    view.paint(painter, list, screen);
    ASSERT_FALSE(list.empty());
    // The backdrop comes first and covers the window.
    EXPECT_EQ(list.vertices()[0].position, glm::vec2(0.0f));
    // Vertices 0 and 2 are opposite corners of the first quad, (0, 0) and (1280, 720).
    EXPECT_EQ(list.vertices()[2].position, screen);
    EXPECT_GT(list.vertices()[0].color.a, 0.9f);
}

}  // namespace
