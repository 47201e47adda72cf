/*
 * Drives the analytics event call and the start-up component against a local service whose
 * recorded events can be read back. The fixture installs the service before each test; start_up()
 * then loads a scene whose component asks whether the service is usable. The tests hand messages
 * or tokens to the service and run a frame so that they arrive. Results are read from the
 * service's event list and from the application's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/local_analytics_service.hpp"
#include "platform/app/application.hpp"
#include "services/analytics/analytics_initial.hpp"
#include "services/analytics/custom_analytics.hpp"

namespace {

using engine::LocalAnalyticsService;

class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        app.log().set_echo(false);
        // The raw pointer is taken before the move, because the application owns the service
        // afterwards and the tests still steer it.
        auto owned =
            std::make_unique<LocalAnalyticsService>(app, app.log(), dir / "analytics.jsonl");
        service = owned.get();
        app.set_analytics(std::move(owned));
    }
    // Shuts the application down before the directory goes, since its service was given a file in
    // there.
    void TearDown() override {
        app.shutdown();
        std::filesystem::remove_all(dir);
    }

    // Builds a scene holding only the start-up component and runs a frame or two.
    void start_up(const std::string& status) {
        // The status must be set before the scene loads: the component asks on the first frame and
        // hears the answer on a later one, hence two frames.
        service->set_dependency_status(status);
        app.register_scene(0, [](engine::Scene& scene) {
            scene.create_object("AnalyticsInitial").add_component<AnalyticsInitial>();
        });
        app.load_scene(0);
        app.run_headless_frames(2);
    }
    bool logged(const std::string& text) {
        for (const auto& line : app.log().lines()) {
            if (line.text == text) return true;
        }
        return false;
    }

    // The process id keeps test programs running at the same time out of each other's directory.
    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("conedrive-analytics-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    engine::Application app{1, true};
    LocalAnalyticsService* service = nullptr;
};

TEST_F(Analytics, SpacesInANameBecomeUnderscores) {
    CustomAnalytics::logDesignEvent("Feedback Too Hard 3");
    ASSERT_EQ(service->events(), std::vector<std::string>{"Feedback_Too_Hard_3"});
    EXPECT_TRUE(logged("Analytics: Feedback_Too_Hard_3"));
}

TEST_F(Analytics, AMissingServiceIsAnErrorLineNotACrash) {
    // The application owned the service, so the test reads only the log from here on.
    app.set_analytics(nullptr);
    CustomAnalytics::logDesignEvent("Play_Main_Menu");
    EXPECT_TRUE(logged("Analytics: Error in Analytics: no analytics service is running"));
}

TEST_F(Analytics, AUsableServiceDeliversPushMessages) {
    start_up("available");
    service->deliver_push(false, {"hello"});
    app.run_headless_frames(1);
    EXPECT_EQ(service->events(), std::vector<std::string>{"Notification_Received"});
    service->deliver_token("secret-token");
    app.run_headless_frames(1);
    // logged() compares whole lines, so nothing may follow the colon and space; the loop then
    // looks for the token in all the other lines.
    EXPECT_TRUE(logged("Received Registration Token: "));
    for (const auto& line : app.log().lines()) {
        EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
    }
}

TEST_F(Analytics, AnUnusableServiceIsReportedAndHandlesNoMessages) {
    start_up("missing-play-services");
    EXPECT_TRUE(logged("Analytics: the analytics service cannot be used"));
    EXPECT_TRUE(logged("Analytics: could not resolve all dependencies: missing-play-services"));
    service->deliver_push(true, {"https://conedrive.example/"});
    app.run_headless_frames(1);
    EXPECT_TRUE(service->events().empty());
}

// Scene 1 replaces the component between its question and the answer. An answer that still
// registered a message handler would show as a Notification_Received event after the push.
TEST_F(Analytics, AComponentGoneBeforeTheStartUpAnswerIsLeftAlone) {
    app.register_scene(0, [](engine::Scene& scene) {
        scene.create_object("AnalyticsInitial").add_component<AnalyticsInitial>();
    });
    app.register_scene(1, [](engine::Scene&) {});
    app.load_scene(0);
    app.run_headless_frames(1);  // asks; the answer comes on a later frame
    app.load_scene(1);
    app.run_headless_frames(1);
    service->deliver_push(false, {});
    app.run_headless_frames(1);
    EXPECT_TRUE(service->events().empty());
}

TEST_F(Analytics, ADestroyedComponentHearsNoMoreMessages) {
    app.register_scene(1, [](engine::Scene&) {});
    start_up("available");
    app.load_scene(1);
    app.run_headless_frames(1);
    service->deliver_push(false, {});
    app.run_headless_frames(1);
    EXPECT_TRUE(service->events().empty());
}

TEST_F(Analytics, AFailingNotificationEventStillReadsTheValues) {
    start_up("available");
    // Armed before the push, so that the failure falls on the event the push causes.
    service->fail_next_event();
    service->deliver_push(false, {"x"});
    app.run_headless_frames(1);
    EXPECT_TRUE(
        logged("Analytics: the analytics service cannot be used in message handling: "
               "the analytics service failed to send Notification_Received"));
    EXPECT_TRUE(logged("Received a new message Data Value: x"));
}

}  // namespace
