/*
 * Drives the simulated ad service and checks what it records, what it shows and what it tells its
 * listener. Calls are recorded at once, and the banner, overlay, native and icon state can be read
 * straight after them. Notifications are queued on the application and reach the listener only
 * when a frame runs, so tests collect them through delivered(). Time moves only through update(),
 * which the tests call by hand along with the frames. Tests that need another configuration, or
 * showing switched off, build a second service on the same application.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_listener.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"

namespace {

using engine::SimulatedAdService;
using Kind = SimulatedAdService::OverlayKind;
using Strings = std::vector<std::string>;

// Turns each callback into one string such as "video-shown:2", so a single comparison checks which
// notifications came, their placements and their order.
class Recorder : public engine::AdListener {
public:
    Strings heard;
    void on_initialised(std::string_view n) override { heard.push_back("init " + std::string(n)); }
    void on_interstitial_shown(int p) override { add("interstitial-shown", p); }
    void on_interstitial_clicked(int p) override { add("interstitial-clicked", p); }
    void on_interstitial_closed(int p) override { add("interstitial-closed", p); }
    void on_interstitial_failed(int p) override { add("interstitial-failed", p); }
    void on_rewarded_video_loaded(int p) override { add("video-loaded", p); }
    void on_rewarded_video_shown(int p) override { add("video-shown", p); }
    void on_rewarded_video_clicked(int p) override { add("video-clicked", p); }
    void on_rewarded_video_completed(int p) override { add("video-completed", p); }
    // The watched flag becomes part of the word, so a test can tell a video watched to its end
    // from one closed early.
    void on_rewarded_video_closed(int p, bool watched) override {
        add(watched ? "video-closed-watched" : "video-closed-early", p);
    }
    void on_rewarded_video_failed(int p) override { add("video-failed", p); }
    void on_native_loaded(int p) override { add("native-loaded", p); }
    void on_native_failed(int p) override { add("native-failed", p); }

private:
    void add(const char* what, int p) {
        heard.push_back(std::string(what) + ":" + std::to_string(p));
    }
};

class AdServiceTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the service can take the listener's
    // address and the scene can be made on demand.
    AdServiceTest() {
        app.log().set_echo(false);
        ads.set_listener(&listener);
        scene_object = &app_scene().create_object("panel");
        other_object = &app_scene().create_object("icon");
    }

    // The first call registers an empty scene, loads it and runs a frame so that it is current
    // before being dereferenced. Later calls return the scene already there.
    engine::Scene& app_scene() {
        if (app.scene() == nullptr) {
            app.register_scene(0, [](engine::Scene&) {});
            app.load_scene(0);
            app.run_headless_frames(1);
        }
        return *app.scene();
    }

    // Frames of 1/60 s, with the service's clock run as the frame loop would.
    void advance(float seconds) {
        // The small slack absorbs rounding in the summed frame times. Without it a sum ending just
        // below the target would run one frame too many; 2.0 seconds is meant to give 120 frames.
        for (float t = 0.0f; t < seconds - 1e-4f;
             t += engine::Application::headless_frame_seconds) {
            ads.update(engine::Application::headless_frame_seconds);
            app.run_headless_frames(1);
        }
    }

    // What the listener heard since last asked, after the queue has been delivered.
    Strings delivered() {
        // Runs the queued callbacks first. The swap then empties the recorder, so each call
        // returns only what came since the one before.
        app.run_headless_frames(1);
        Strings out;
        out.swap(listener.heard);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the application outlives the
    // service that was given it.
    engine::Application app{1, true};
    SimulatedAdService ads{app, engine::AdConfig::defaults()};
    Recorder listener;
    engine::SceneObject* scene_object = nullptr;
    engine::SceneObject* other_object = nullptr;
};

// One operation and the exact string it must leave in calls().
struct CallRow {
    const char* expected;
    std::function<void(SimulatedAdService&, const engine::SceneObject&)> call;
};

TEST_F(AdServiceTest, EveryOperationIsRecordedAsTheScenarioRunnerWritesIt) {
    const std::vector<CallRow> table{
        {"init:true", [](auto& s, auto&) { s.initialise(true); }},
        {"init:false", [](auto& s, auto&) { s.initialise(false); }},
        {"banner:5", [](auto& s, auto&) { s.show_banner(5); }},
        {"hide-banner", [](auto& s, auto&) { s.hide_banner(); }},
        {"interstitial:3", [](auto& s, auto&) { s.show_interstitial(3); }},
        {"load-video:2", [](auto& s, auto&) { s.load_rewarded_video(2); }},
        {"show-video:2", [](auto& s, auto&) { s.show_rewarded_video(2); }},
        {"video-ready?:7", [](auto& s, auto&) { s.rewarded_video_ready(7); }},
        {"native:4", [](auto& s, auto& o) { s.show_native_ad(o, 4); }},
        {"hide-native:4", [](auto& s, auto&) { s.hide_native_ad(4); }},
        {"icon:1", [](auto& s, auto& o) { s.show_icon_ad(o, 1); }},
        {"hide-icon:1", [](auto& s, auto& o) { s.hide_icon_ad(o, 1); }},
        {"rate-us", [](auto& s, auto&) { s.rate_us_link(); }},
        {"more-apps", [](auto& s, auto&) { s.more_apps_link(); }},
    };
    Strings expected;
    for (const CallRow& row : table) {
        row.call(ads, *scene_object);
        expected.push_back(row.expected);
        // Checking the last entry after each call points to the row at fault. The comparison of
        // the whole list afterwards shows that no operation recorded more than one entry.
        EXPECT_EQ(ads.calls().back(), row.expected);
    }
    EXPECT_EQ(ads.calls(), expected);
    ads.clear_calls();
    EXPECT_TRUE(ads.calls().empty());
}

// fail_next_call() arms a single failure. The failing call is still recorded before it throws, so
// the list holds the banner twice, once for the failure and once for the call that worked.
TEST_F(AdServiceTest, AnInjectedFailureIsRecordedThrowsOnceAndChangesNothing) {
    ads.fail_next_call();
    EXPECT_THROW(ads.show_banner(5), SimulatedAdService::Failure);
    EXPECT_FALSE(ads.banner().has_value());
    ads.fail_next_call();
    EXPECT_THROW(ads.rewarded_video_ready(2), SimulatedAdService::Failure);
    EXPECT_NO_THROW(ads.show_banner(5));
    EXPECT_EQ(ads.calls(), (Strings{"banner:5", "video-ready?:2", "banner:5"}));
    ASSERT_TRUE(ads.banner().has_value());
    EXPECT_EQ(ads.banner()->placement, 5);
}

TEST_F(AdServiceTest, NotificationsArriveOnlyOnTheFrameLoop) {
    ads.initialise(true);
    ads.show_interstitial(1);
    // Nothing has been heard yet although both calls have returned; the notifications wait for the
    // frame that delivered() runs.
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(delivered(), (Strings{"init onInitializationComplete", "interstitial-shown:1"}));
}

TEST_F(AdServiceTest, ANotificationGoesToTheListenerOfItsDeliveryAndDiesWithTheService) {
    ads.show_interstitial(1);
    // The notification was queued while a listener was set. Clearing the listener before the frame
    // silences it, so the listener is looked up at delivery and not when the call is made.
    ads.set_listener(nullptr);
    EXPECT_TRUE(delivered().empty());
    {
        // This service is destroyed at the end of the block with its notification still queued.
        // The next frame must drop that notification and not call through the dead service.
        SimulatedAdService gone(app, engine::AdConfig::defaults());
        gone.set_listener(&listener);
        gone.initialise(true);
    }
    EXPECT_TRUE(delivered().empty());
}

// One way a rewarded video can go, with the full list of notifications expected from it.
struct VideoRow {
    const char* name;
    bool show_ads;
    bool load_first;
    float watch_seconds;  // then the player taps close, unless the countdown ended first
    Strings heard;
};

class RewardedVideo : public ::testing::WithParamInterface<VideoRow>, public AdServiceTest {};

TEST_P(RewardedVideo, PaysOnlyWhenWatchedToTheEnd) {
    const VideoRow& row = GetParam();
    // Whether ads show is fixed at construction, so each row builds its own service. It shares the
    // fixture's application and listener, and its clock is run by the loop below.
    SimulatedAdService service(app, engine::AdConfig::defaults(), row.show_ads);
    service.set_listener(&listener);
    if (row.load_first) service.load_rewarded_video(2);
    service.show_rewarded_video(2);
    // Each step is one frame of 1/60 second: 5.0 seconds gives 300 updates and reaches the end,
    // 4.9 gives 294 and stops short, and 0 gives none.
    for (float t = 0.0f; t < row.watch_seconds - 1e-4f; t += 1.0f / 60.0f) {
        service.update(1.0f / 60.0f);
        app.run_headless_frames(1);
    }
    // The result is ignored because there may be nothing to close: the video may have ended by
    // itself, or never have come up.
    service.tap_close();
    EXPECT_EQ(delivered(), row.heard);
    EXPECT_FALSE(service.overlay().has_value());
}

// NeverLoaded and NoFill end in the same lone failure by different ways. The first shows without
// loading; the second does load, but with showing off no loaded notification comes and nothing is
// ready to show.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedVideo,
    ::testing::Values(VideoRow{"Watched",
                               true,
                               true,
                               5.0f,
                               {"video-loaded:2", "video-shown:2", "video-completed:2",
                                "video-closed-watched:2"}},
                      VideoRow{"ClosedEarly",
                               true,
                               true,
                               4.9f,
                               {"video-loaded:2", "video-shown:2", "video-closed-early:2"}},
                      VideoRow{"ClosedAtOnce",
                               true,
                               true,
                               0.0f,
                               {"video-loaded:2", "video-shown:2", "video-closed-early:2"}},
                      VideoRow{"NeverLoaded", true, false, 6.0f, {"video-failed:2"}},
                      VideoRow{"NoFill", false, true, 6.0f, {"video-failed:2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, TheCountdownRunsDownFromFiveSecondsAndAVideoIsUsedUpByShowing) {
    ads.load_rewarded_video(2);
    EXPECT_TRUE(ads.rewarded_video_ready(2));
    EXPECT_FALSE(ads.rewarded_video_ready(3));
    ads.show_rewarded_video(2);
    // Showing takes the loaded video, so another show would need another load. Readiness is also
    // kept per placement, as the check on 3 shows.
    EXPECT_FALSE(ads.rewarded_video_ready(2));
    ASSERT_TRUE(ads.overlay().has_value());
    EXPECT_EQ(ads.overlay()->kind, Kind::rewarded_video);
    // A rewarded video can be closed from the start, at the price of the reward; an interstitial
    // makes the player wait.
    EXPECT_TRUE(ads.overlay()->closable());
    advance(2.0f);
    // The tolerance of 0.02 is a little more than one frame, which is about 0.0167 seconds.
    EXPECT_NEAR(ads.overlay()->seconds_left(), 3.0f, 0.02f);
    ads.show_interstitial(1);  // nothing stacks on an overlay
    EXPECT_EQ(ads.overlay()->kind, Kind::rewarded_video);
    EXPECT_EQ(delivered(), (Strings{"video-loaded:2", "video-shown:2", "interstitial-failed:1"}));
}

TEST_F(AdServiceTest, TheCompletionHookReportsWithOrWithoutAVideoUp) {
    ads.complete_video();  // no request since start: still reported, for placement 0
    EXPECT_EQ(delivered(), (Strings{"video-completed:0"}));
    ads.load_rewarded_video(6);
    ads.show_rewarded_video(6);
    // With a video up, the hook ends it as if watched: it removes the overlay and reports both the
    // completion and a watched close.
    ads.complete_video();
    EXPECT_FALSE(ads.overlay().has_value());
    EXPECT_EQ(delivered(), (Strings{"video-loaded:6", "video-shown:6", "video-completed:6",
                                    "video-closed-watched:6"}));
    // No video is up now, so there is no close to report. The completion carries placement 6, the
    // last one requested.
    ads.complete_video();
    EXPECT_EQ(delivered(), (Strings{"video-completed:6"}));
}

// After 1.9 seconds a tenth remains, so a close tap is refused, while a tap on the ad itself
// already counts as a click. Once closable, the overlay stays until it is tapped away.
TEST_F(AdServiceTest, AnInterstitialCanBeClosedOnlyAfterTwoSeconds) {
    ads.show_interstitial(5);
    advance(1.9f);
    ASSERT_TRUE(ads.overlay().has_value());
    EXPECT_FALSE(ads.overlay()->closable());
    EXPECT_NEAR(ads.overlay()->seconds_left(), 0.1f, 0.02f);
    EXPECT_FALSE(ads.tap_close());
    EXPECT_TRUE(ads.tap_overlay());
    advance(0.1f);
    EXPECT_TRUE(ads.overlay()->closable());
    advance(10.0f);  // it waits for the player
    EXPECT_TRUE(ads.tap_close());
    EXPECT_FALSE(ads.overlay().has_value());
    EXPECT_FALSE(ads.tap_close());
    // One close is heard for three close taps: neither the refused one nor the one made with no
    // overlay up notifies anyone.
    EXPECT_EQ(delivered(),
              (Strings{"interstitial-shown:5", "interstitial-clicked:5", "interstitial-closed:5"}));
}

TEST_F(AdServiceTest, OneBannerAtATimeWhereThePlacementPutsIt) {
    engine::AdConfig config = engine::AdConfig::defaults();
    std::string error;
    auto parsed = engine::AdConfig::parse(
        R"({"placements": [{"index": 0}, {"index": 1, "banner": "top"}, {"index": 2},
            {"index": 3, "banner": "none", "interstitial": false}, {"index": 4}, {"index": 5},
            {"index": 6}, {"index": 7}, {"index": 8, "banner": "top-right"}]})",
        "ads.json", error);
    ASSERT_TRUE(parsed) << error;
    // Built from the parsed configuration, so the banner positions checked below come from its
    // entries and not from the caller.
    SimulatedAdService service(app, *parsed);
    service.show_banner(1);
    ASSERT_TRUE(service.banner().has_value());
    EXPECT_EQ(service.banner()->position, engine::AdConfig::BannerPosition::top);
    service.show_banner(8);
    EXPECT_EQ(service.banner()->placement, 8);
    EXPECT_EQ(service.banner()->position, engine::AdConfig::BannerPosition::top_right);
    service.show_banner(3);  // no banner there: the last one still goes
    EXPECT_FALSE(service.banner().has_value());
    service.show_banner(0);
    service.hide_banner();
    EXPECT_FALSE(service.banner().has_value());
    // Two requests that must show nothing: placement 12 has no entry, and placement 3 has its
    // interstitial switched off.
    service.show_banner(12);  // not configured
    service.show_interstitial(3);
    EXPECT_FALSE(service.banner().has_value());
    EXPECT_FALSE(service.overlay().has_value());
}

TEST_F(AdServiceTest, NativeAndIconAdsSitOnTheirObjectsUntilHiddenOrFailed) {
    ads.show_native_ad(*scene_object, 5);
    ads.show_icon_ad(*other_object, 1);
    ASSERT_EQ(ads.native_ads().size(), 1u);
    EXPECT_EQ(ads.native_ads()[0].object, scene_object);
    ASSERT_EQ(ads.icon_ads().size(), 1u);
    EXPECT_EQ(ads.icon_ads()[0].placement, 1);
    // The icon was shown for placement 1 but is hidden with 4, so the object alone decides which
    // ad goes.
    ads.hide_icon_ad(*other_object, 4);  // the wrapper's index may have moved on
    EXPECT_TRUE(ads.icon_ads().empty());
    // Removes the native ad that is up and reports the failure for its own placement, 5.
    ads.report_native_failure();
    EXPECT_TRUE(ads.native_ads().empty());
    ads.show_native_ad(*scene_object, 6);
    ads.hide_native_ad(6);
    EXPECT_TRUE(ads.native_ads().empty());
    // Hiding sends no notification, and neither does showing or hiding an icon ad, so only the
    // loads and the one failure are heard.
    EXPECT_EQ(delivered(), (Strings{"native-loaded:5", "native-failed:5", "native-loaded:6"}));
}

// A scene that goes can take an ad's object with it before anything hides the ad: the
// service must not keep pointing at it.
TEST_F(AdServiceTest, AnAdWhoseObjectIsGoneReadsEmptyAndMakesRoom) {
    ads.show_native_ad(*scene_object, 5);
    ads.show_icon_ad(*other_object, 1);
    app.scene()->destroy(*scene_object);
    app.scene()->destroy(*other_object);
    // The frame lets the scene finish removing the objects before the ads are read.
    app.run_headless_frames(1);
    ASSERT_EQ(ads.icon_ads().size(), 1u);
    // The entry is still listed, but its object reads as empty, so code that walks the ads must
    // test the object before using it.
    EXPECT_FALSE(ads.icon_ads()[0].object);
    EXPECT_FALSE(ads.native_ads()[0].object);
    engine::SceneObject& next = app.scene()->create_object("new icon");
    // The new icon ad takes the place of the one whose object is gone, so the list stays at one
    // entry.
    ads.show_icon_ad(next, 2);
    ASSERT_EQ(ads.icon_ads().size(), 1u);
    EXPECT_EQ(ads.icon_ads()[0].object, &next);
}

// Each call is still recorded, so a scenario reads the same with ads on or off. Only the
// interstitial and the native ad report a failure; the banner, the icon and the video load stay
// silent.
TEST_F(AdServiceTest, WithShowingOffNothingIsShownAndTheNoFillNotificationsFollow) {
    SimulatedAdService service(app, engine::AdConfig::defaults(), false);
    service.set_listener(&listener);
    service.initialise(false);
    service.show_banner(1);
    service.show_interstitial(1);
    service.show_native_ad(*scene_object, 5);
    service.show_icon_ad(*other_object, 1);
    service.load_rewarded_video(2);
    EXPECT_FALSE(service.rewarded_video_ready(2));
    EXPECT_FALSE(service.banner() || service.overlay());
    EXPECT_TRUE(service.native_ads().empty() && service.icon_ads().empty());
    // The link is still returned with showing off, since it is not an ad.
    EXPECT_EQ(service.rate_us_link(), "https://conedrive.example/store");
    EXPECT_EQ(service.calls(), (Strings{"init:false", "banner:1", "interstitial:1", "native:5",
                                        "icon:1", "load-video:2", "video-ready?:2", "rate-us"}));
    EXPECT_EQ(delivered(), (Strings{"init onInitializationComplete", "interstitial-failed:1",
                                    "native-failed:5"}));
}

}  // namespace
