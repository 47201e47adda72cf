#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/ads/reward_code.hpp"

namespace {

// The owner of the handlers the test registers.
class Payee final : public engine::Component {};

struct Row {
    const char* name;
    RewardCode asked;
    bool owner_destroyed;
    std::vector<std::string> calls;  // over two completions of the one video
    std::string error;               // the error line of each completion, if any
};

class RewardHandlers : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        app.log().set_echo(false);
        app.register_scene(0, [this](engine::Scene& scene) {
            ads = &scene.create_object("PlenvoAds").add_component<PlenvoAds>();
            payee = &scene.create_object("Payee").add_component<Payee>();
        });
        app.load_scene(0);
        app.run_headless_frames(1);
        ads->add_watch_listener(*payee, [this](PlenvoAds&) { calls.push_back("watched"); });
        for (RewardCode code : {RewardCode::main_menu_cones, RewardCode::revive}) {
            ads->set_reward(code, *payee,
                            [this, code] { calls.push_back("paid " + to_string(code)); });
        }
    }
    void TearDown() override { app.shutdown(); }

    // Without an ad service the requests log their own errors; these are the payments'.
    std::vector<std::string> payment_errors() {
        std::vector<std::string> out;
        for (const auto& line : app.log().lines()) {
            if (line.level == engine::LogLevel::error &&
                line.text.find("nothing pays") != std::string::npos)
                out.push_back(line.text);
        }
        return out;
    }

    engine::Application app{1, true};
    PlenvoAds* ads = nullptr;
    Payee* payee = nullptr;
    std::vector<std::string> calls;
};

// The listeners hear every watched video first; then the code's handler pays, again for a
// second completion. A code nothing pays for is one error line a completion, never a crash.
TEST_P(RewardHandlers, AWatchedVideoPaysThroughTheHandlerOfItsCode) {
    const Row& row = GetParam();
    if (row.owner_destroyed) {
        app.scene()->destroy(payee->object());
        app.run_headless_frames(1);
    }
    ads->ShowRewardedVideo(row.asked);
    ads->onRewardedVideoAdCompleted();
    ads->onRewardedVideoAdCompleted();
    EXPECT_EQ(calls, row.calls);
    std::vector<std::string> expected;
    if (!row.error.empty()) expected = {row.error, row.error};
    EXPECT_EQ(payment_errors(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewardHandlers,
    ::testing::Values(Row{"registered",
                          RewardCode::revive,
                          false,
                          {"watched", "paid 6 (revive)", "watched", "paid 6 (revive)"},
                          ""},
                      Row{"none", RewardCode::none, false, {"watched", "watched"}, ""},
                      Row{"unregistered",
                          RewardCode::store_cones,
                          false,
                          {"watched", "watched"},
                          "PlenvoAds: nothing pays reward code 4 (store_cones)"},
                      Row{"made_up",
                          static_cast<RewardCode>(8),
                          false,
                          {"watched", "watched"},
                          "PlenvoAds: nothing pays reward code 8"},
                      Row{"owner_gone",
                          RewardCode::main_menu_cones,
                          true,
                          {},
                          "PlenvoAds: nothing pays reward code 1 (main_menu_cones)"}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
