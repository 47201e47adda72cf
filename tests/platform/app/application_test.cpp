#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/app/application.hpp"

namespace {

class Marker : public engine::Component {
public:
    static inline int loads = 0;  // class-wide: must outlive scene changes
    std::vector<std::string>* out = nullptr;
    void on_create() override { ++loads; }
    void on_destroy() override { out->push_back("destroy " + object().name()); }
};

TEST(ApplicationScenes, LoadingAtTheFrameBoundaryDestroysTheOldSceneAndKeepsClassFields) {
    std::vector<std::string> calls;
    {
        engine::Application app(1, true);
        auto build = [&calls](const char* name) {
            return [&calls, name](engine::Scene& s) {
                s.create_object(name).add_component<Marker>().out = &calls;
            };
        };
        app.register_scene(0, build("consent"));
        app.register_scene(1, build("game"));
        Marker::loads = 0;
        app.load_scene(0);
        app.run_headless_frames(1);
        EXPECT_EQ(app.scene_index(), 0);
        app.load_scene(1);
        EXPECT_EQ(app.scene_index(), 0);  // not before the next frame
        EXPECT_TRUE(calls.empty());
        app.run_headless_frames(1);
        EXPECT_EQ(app.scene_index(), 1);
        EXPECT_EQ(calls, std::vector<std::string>{"destroy consent"});
        EXPECT_EQ(Marker::loads, 2);
        EXPECT_NE(app.scene()->find_by_name("game"), nullptr);
        EXPECT_NEAR(app.time().time_since_scene_load(), 1.0 / 60.0, 1e-6);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy consent", "destroy game"}));
}

TEST(ApplicationNotifications, ArriveOnTheFrameLoopWhicheverThreadPostedThem) {
    engine::Application app(1, true);
    int delivered = 0;
    std::thread poster([&app, &delivered] { app.post([&delivered] { ++delivered; }); });
    poster.join();
    EXPECT_EQ(delivered, 0);
    app.run_headless_frames(1);
    EXPECT_EQ(delivered, 1);
}

TEST(ApplicationRandom, TheSameSeedGivesTheSameNumbersInTheHalfOpenRange) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 4);
        EXPECT_EQ(x, b.range(0, 4));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 4);
    }
    EXPECT_EQ(a.range(3, 3), 3);
}

TEST(LinkOpener, OpensOnlyWebLinks) {
    engine::Log log;
    log.set_echo(false);
    engine::LinkOpener links(log);
    EXPECT_TRUE(links.open("https://conedrive.example/privacy"));
    EXPECT_TRUE(links.open("HTTP://example.com/a?b=c"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x",
                            "https://a b", "market://details?id=x", "; rm -rf /"}) {
        EXPECT_FALSE(links.open(bad)) << bad;
    }
    EXPECT_EQ(links.opened().size(), 2u);
    EXPECT_EQ(log.lines().size(), 7u);
}

}  // namespace
