#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"
#include "platform/ads/ad_overlay_view.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "platform/vehicle/gear_control.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "support/ui_layout_audit.hpp"

namespace {

// Every window shape a player may have, from the smallest supported window to 4K; an upright
// one lays each screen out upright.
const glm::vec2 screens[] = {
    {800, 600},  {1024, 768},  {2880, 2160},                // 4:3
    {1066, 600}, {1280, 720},  {1920, 1080}, {3840, 2160},  // 16:9
    {960, 600},  {1280, 800},  {1920, 1200}, {3456, 2160},  // 16:10
    {1400, 600}, {2560, 1080}, {3440, 1440}, {3840, 1646},  // 21:9
    {720, 1280}, {1080, 1920}, {768, 1024},                 // upright, desktop and tablet
};

const engine::UiAtlas& atlas() {
    // Built on first use and kept until the process ends, so all test cases share one atlas. Build
    // errors are not passed on; the test checks both font faces instead.
    static const engine::UiAtlas* built = [] {
        auto* a = new engine::UiAtlas();
        std::vector<std::string> errors;
        a->build(CONEDRIVE_FONT, CONEDRIVE_FONT_BOLD, errors);
        return a;
    }();
    return *built;
}

test_support::UiLayoutAudit game_audit() {
    test_support::UiLayoutAudit audit;
    audit.is_control = [](const engine::SceneObject& o) {
        return o.get_component<engine::GearControl>() != nullptr ||
               o.get_component<engine::SteeringWheelControl>() != nullptr;
    };
    return audit;
}

std::vector<std::filesystem::path> screen_scripts() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(CONEDRIVE_TEST_DIR) + "/screenshots")) {
        // The pause slide series catches the panel part way up, off the screen by design.
        if (e.path().stem().string().starts_with("pause_slide")) continue;
        if (e.path().extension() == ".scn") scripts.push_back(e.path());
    }
    // Directory order is unspecified, so sorting keeps the order of the cases the same from run to
    // run.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// The faults of the screen `script` reaches at each of `sizes`, keeping those whose line
// holds `only` (all when it is empty); false when the script itself fails.
bool audit_script(const std::filesystem::path& script, std::span<const glm::vec2> sizes,
                  std::string_view only, std::vector<std::string>& faults, std::string& said) {
    ScenarioOptions options;
    options.script = script;
    options.after = [&](GameSession& session) {
        const test_support::UiLayoutAudit audit = game_audit();
        for (const glm::vec2 screen : sizes) {
            for (const std::string& f : audit.audit(*session.app().scene(), screen, atlas())) {
                if (!only.empty() && f.find(only) == std::string::npos) continue;
                faults.push_back(std::to_string(static_cast<int>(screen.x)) + "x" +
                                 std::to_string(static_cast<int>(screen.y)) + ": " + f);
            }
        }
        return 0;
    };
    std::ostringstream out;
    const bool ran = run_scenario(options, out) == 0;
    said = out.str();
    return ran;
}

std::string listed(const std::vector<std::string>& faults) {
    std::string all = std::to_string(faults.size()) + " faults:\n";
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

class ScreenLayout : public ::testing::TestWithParam<std::filesystem::path> {};

// The file stem becomes the last part of the test name, so each stem must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(screen_scripts()),
                         [](const auto& info) { return info.param.stem().string(); });

// Each screen the screenshot scripts reach, laid out at every window shape: controls and
// texts apart, texts whole, all inside the safe margins.
TEST_P(ScreenLayout, NothingOverlapsOrIsClippedAtAnySize) {
    ASSERT_NE(atlas().face(false), nullptr) << "the UI font " << CONEDRIVE_FONT << " is missing";
    ASSERT_NE(atlas().face(true), nullptr)
        << "the UI font " << CONEDRIVE_FONT_BOLD << " is missing";
    std::vector<std::string> faults;
    std::string said;
    ASSERT_TRUE(audit_script(GetParam(), screens, "", faults, said)) << said;
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

// The options' screens also at the small and the upright windows a desktop player may
// leave them at, where the smallest readable text size decides what fits.
const glm::vec2 option_screens[] = {{1280, 720}, {800, 600}, {480, 320}, {720, 1280}};

std::vector<std::filesystem::path> option_scripts() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& path : screen_scripts()) {
        if (path.stem().string().starts_with("options_")) scripts.push_back(path);
    }
    return scripts;
}

class OptionsLayout : public ::testing::TestWithParam<std::filesystem::path> {};

INSTANTIATE_TEST_SUITE_P(Screens, OptionsLayout, ::testing::ValuesIn(option_scripts()),
                         [](const auto& info) { return info.param.stem().string(); });

TEST_P(OptionsLayout, NothingOverlapsOrIsClippedAtSmallOrUprightWindows) {
    ASSERT_NE(atlas().face(true), nullptr)
        << "the UI font " << CONEDRIVE_FONT_BOLD << " is missing";
    std::vector<std::string> faults;
    std::string said;
    // The screens under the dialog answer for themselves.
    ASSERT_TRUE(audit_script(GetParam(), option_screens, "OptionsPanel", faults, said)) << said;
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

std::string path_of(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// What a banner must leave clear, in drawing order: the buttons a player taps and the boxes
// of dialogs. A full-screen panel shields what was drawn before it.
void guarded(const engine::SceneObject& o, const engine::UiRect& canvas,
             std::vector<std::pair<const engine::SceneObject*, engine::UiRect>>& out) {
    if (!o.active_in_hierarchy()) return;
    const auto* rt = o.get_component<engine::RectTransform>();
    if (rt == nullptr) return;
    const engine::UiRect r = rt->canvas_rect(canvas);
    const auto* button = o.get_component<engine::Button>();
    const auto* image = o.get_component<engine::Image>();
    const bool whole = r.min.x <= canvas.min.x + 1 && r.min.y <= canvas.min.y + 1 &&
                       r.max.x >= canvas.max.x - 1 && r.max.y >= canvas.max.y - 1;
    if (whole && image != nullptr && image->enabled() && image->raycast_target) out.clear();
    if ((button != nullptr && button->enabled()) || o.name() == "Dialog") out.push_back({&o, r});
    for (std::size_t i = 0; i < o.child_count(); ++i) guarded(*o.child(i), canvas, out);
}

// The faults of the banner `session` shows at `screen`: what it covers.
void banner_faults(GameSession& session, glm::vec2 screen, std::vector<std::string>& faults) {
    const auto& banner = session.ads().banner();
    if (!banner) return;
    for (const engine::Canvas* c : session.app().scene()->components_of<engine::Canvas>()) {
        if (!c->enabled() || !c->object().active_in_hierarchy()) continue;
        const float scale = c->scale_for_screen(screen);
        engine::UiRect r = engine::AdOverlayView::banner_rect(banner->position, screen);
        r.min /= scale;
        r.max /= scale;
        std::vector<std::pair<const engine::SceneObject*, engine::UiRect>> shown;
        guarded(c->object(), {{0, 0}, c->size_for_screen(screen)}, shown);
        for (const auto& [o, rect] : shown) {
            const glm::vec2 common = glm::min(rect.max, r.max) - glm::max(rect.min, r.min);
            if (common.x > 1.0f && common.y > 1.0f) {
                faults.push_back(std::to_string(static_cast<int>(screen.x)) + "x" +
                                 std::to_string(static_cast<int>(screen.y)) + ": " + path_of(*o) +
                                 " lies under the banner");
            }
        }
    }
}

// The banner of the screen on show, at every window shape, covers no control and no
// dialog's box.
TEST_P(ScreenLayout, TheBannerCoversNoControlOrDialog) {
    std::vector<std::string> faults;
    ScenarioOptions options;
    options.script = GetParam();
    options.after = [&faults](GameSession& session) {
        for (const glm::vec2 screen : screens) banner_faults(session, screen, faults);
        return 0;
    };
    std::ostringstream out;
    ASSERT_EQ(run_scenario(options, out), 0) << out.str();
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

// What a player taps is no smaller in an upright window than in a wide one of the same
// size turned, or at least a fingertip's size.
TEST_P(ScreenLayout, ControlsAreNoSmallerUpright) {
    constexpr glm::vec2 wide{1280, 720};
    constexpr glm::vec2 upright{720, 1280};
    constexpr float fingertip = 48.0f;  // window pixels
    std::vector<std::string> faults;
    ScenarioOptions options;
    options.script = GetParam();
    options.after = [&](GameSession& session) {
        for (const engine::Button* b : session.app().scene()->components_of<engine::Button>()) {
            if (!b->enabled() || !b->object().active_in_hierarchy()) continue;
            const glm::vec2 before = engine::UiHitTest::screen_rect(b->object(), wide).size();
            const glm::vec2 after = engine::UiHitTest::screen_rect(b->object(), upright).size();
            for (int axis = 0; axis < 2; ++axis) {
                if (after[axis] + 0.5f >= std::min(before[axis], fingertip)) continue;
                faults.push_back(path_of(b->object()) + " is " + std::to_string(after.x) + "x" +
                                 std::to_string(after.y) + " upright against " +
                                 std::to_string(before.x) + "x" + std::to_string(before.y));
                break;
            }
        }
        return 0;
    };
    std::ostringstream out;
    ASSERT_EQ(run_scenario(options, out), 0) << out.str();
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

}  // namespace
