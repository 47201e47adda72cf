/*
 * Builds tiny UI scenes by code and checks that the layout audit reports exactly the one fault
 * planted in each, or none. A table row holds a function that fills a fresh screen and a fragment
 * of the expected message; one parameterised test runs every row against a font atlas shared by
 * the suite. Positions are chosen so that rectangles can be worked out by hand and matched against
 * the coordinates in the messages. A separate test checks the canvas size arithmetic alone,
 * without a scene or atlas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/game_time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "support/ui_layout_audit.hpp"

namespace {

using engine::SceneObject;

// A small screen: the reference canvas at its own size, with buttons and labels placed by
// their centres from the bottom-left corner.
struct Screen {
    // Declared before the scene because members are initialised in declaration order and the
    // scene's constructor takes it.
    engine::GameTime time;
    engine::Scene scene{time, 0};
    SceneObject* root = nullptr;

    Screen() {
        root = &scene.create_object("Canvas");
        root->add_component<engine::RectTransform>().stretch();
        root->add_component<engine::Canvas>();
    }
    // The position counts from the parent's bottom-left corner, not the screen's. In a parent
    // whose corner is at (660,550), a child at (300,150) sized 200 by 120 covers
    // (860,640)-(1060,760).
    SceneObject& rect(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        SceneObject& o = scene.create_object(name, &parent);
        o.add_component<engine::RectTransform>().place({0.0f, 0.0f}, at, size);
        return o;
    }
    SceneObject& button(const std::string& name, glm::vec2 at, glm::vec2 size,
                        const std::string& caption = "") {
        SceneObject& o = rect(*root, name, at, size);
        o.add_component<engine::Image>();
        o.add_component<engine::Button>();
        if (!caption.empty()) {
            // The caption is a child stretched over the whole button, so its rectangle is the
            // button's own, and its path ends in "/Text".
            SceneObject& t = scene.create_object("Text", &o);
            t.add_component<engine::RectTransform>().stretch();
            t.add_component<engine::TextLabel>().text = caption;
        }
        return o;
    }
    engine::TextLabel& label(const std::string& name, glm::vec2 at, glm::vec2 size,
                             const std::string& text, float font_size = 40.0f) {
        auto& l = rect(*root, name, at, size).add_component<engine::TextLabel>();
        l.text = text;
        l.font_size = font_size;
        return l;
    }
    // An image without a Button: a picture that may lie under texts and other pictures, yet still
    // counts as a fault when it partly covers a control.
    SceneObject& panel(const std::string& name, glm::vec2 at, glm::vec2 size) {
        SceneObject& o = rect(*root, name, at, size);
        o.add_component<engine::Image>();
        return o;
    }
};

struct Case {
    const char* name;
    std::function<void(Screen&)> build;
    const char* fault;  // a part of the one fault expected; nullptr: none
};

// GoogleTest finds this overload through the argument's type and prints the case's name in its
// messages, instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class UiLayoutAuditCases : public ::testing::TestWithParam<Case> {
protected:
    // The atlas is built once for the whole suite and only read by the cases, as the audit takes
    // it by const reference. A font that fails to load shows up later, in the check at the start
    // of each test.
    static void SetUpTestSuite() {
        atlas_ = new engine::UiAtlas();
        engine::Log log;
        log.set_echo(false);
        atlas_->build(CONEDRIVE_FONT, CONEDRIVE_FONT_BOLD, &log);
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static inline engine::UiAtlas* atlas_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(
    Table, UiLayoutAuditCases,
    ::testing::Values(
        Case{"apart",
             [](Screen& s) {
                 s.button("Play", {400, 500}, {300, 120}, "Play");
                 s.button("Quit", {800, 500}, {300, 120}, "Quit");
             },
             nullptr},
        Case{"buttons_overlap",
             [](Screen& s) {
                 s.button("Play", {400, 500}, {300, 120});
                 // Play ends at x = 550 and Quit starts at 650 - 150 = 500, so they share a strip
                 // 50 wide.
                 s.button("Quit", {650, 500}, {300, 120});
             },
             "Canvas/Play (250,440)-(550,560) overlaps Canvas/Quit"},
        Case{"text_under_button",
             [](Screen& s) {
                 s.button("Coins", {1500, 900}, {300, 100});
                 s.label("Title", {1200, 900}, {500, 100}, "CONE DRIVE TITLE", 60);
             },
             "overlaps Canvas/Title"},
        Case{"panel_over_control",
             [](Screen& s) {
                 s.button("Gear", {1000, 200}, {200, 300});
                 // Covers x from 750 to 950 while Gear starts at 900, so the panel hides part of
                 // the control without holding it.
                 s.panel("Dashboard", {850, 150}, {200, 100});
             },
             "Canvas/Gear (900,50)-(1100,350) overlaps Canvas/Dashboard"},
        Case{"text_spills",
             [](Screen& s) {
                 s.label("Hint", {500, 500}, {100, 40}, "Reach the green zone without a cone");
             },
             "spills out of (450,480)-(550,520)"},
        Case{"caption_to_the_edges",
             [](Screen& s) {
                 // With the audit's default padding of 12 on both sides, a button 200 wide leaves
                 // 176 for its caption.
                 s.button("Video", {500, 500}, {200, 100}, "Continue");
             },
             "crowds the sides of Canvas/Video"},
        Case{"outside_the_margin",
             [](Screen& s) {
                 // Only the left edge is at fault: x starts at 40 - 50 = -10, while the top at
                 // 1050 stays below 1080 - 16 = 1064.
                 s.button("Back", {40, 1000}, {100, 100});
             },
             "Canvas/Back (-10,950)-(90,1050) leaves the safe area"},
        Case{"off_screen_is_unseen",
             [](Screen& s) {
                 // Its top is at -400 + 50 = -350, wholly below the screen, so the safe margin
                 // does not apply to it.
                 s.button("Slide", {900, -400}, {300, 100});
             },
             nullptr},
        Case{"full_screen_panel_shields_what_is_under",
             [](Screen& s) {
                 // Hud and Resume have the same rectangle; only the full-screen panel created
                 // between them keeps this from being an overlap.
                 s.button("Hud", {400, 500}, {300, 120});
                 s.panel("Backdrop", {960, 540}, {1920, 1080});
                 s.button("Resume", {400, 500}, {300, 120});
             },
             nullptr},
        Case{"a_panel_holds_its_text",
             [](Screen& s) {
                 SceneObject& strip = s.panel("Coins", {1500, 900}, {300, 100});
                 SceneObject& count = s.rect(strip, "Count", {150, 50}, {280, 80});
                 count.add_component<engine::TextLabel>().text = "120";
             },
             nullptr},
        Case{"one_control_holds_its_buttons",
             [](Screen& s) {
                 SceneObject& lever = s.panel("Lever", {1000, 300}, {200, 360});
                 // The tag is what the test's is_control looks for. Without it D, at y 330 to 450,
                 // and Knob, at 220 to 420, would count as two overlapping buttons.
                 lever.set_tag("control");
                 SceneObject& d = s.rect(lever, "D", {100, 270}, {120, 120});
                 d.add_component<engine::Button>();
                 SceneObject& knob = s.rect(lever, "Knob", {100, 200}, {80, 200});
                 knob.add_component<engine::Button>();
             },
             nullptr},
        Case{"pictures_layer_and_texts_lie_on_them",
             [](Screen& s) {
                 s.panel("Rim", {600, 600}, {800, 800});
                 s.panel("Wedge", {600, 600}, {760, 760});
                 s.label("Prize", {600, 900}, {200, 80}, "+100");
             },
             nullptr},
        // A scroll view's rows below its window are hidden there, not over the Back button.
        Case{"a_viewport_hides_what_it_clips",
             [](Screen& s) {
                 SceneObject& view = s.rect(*s.root, "View", {960, 700}, {600, 300});
                 view.add_component<engine::RectMask>();
                 // Lands at y 340 to 460, under the view's lower edge at 550. Unclipped, it would
                 // meet Back, whose top is at 360, so the case fails if the mask is ignored.
                 SceneObject& row = s.rect(view, "Row", {300, -150}, {200, 120});
                 row.add_component<engine::Button>();
                 s.button("Back", {960, 300}, {200, 120});
             },
             nullptr},
        Case{"a_viewport_shows_what_lies_in_it",
             [](Screen& s) {
                 SceneObject& view = s.rect(*s.root, "View", {960, 700}, {600, 300});
                 view.add_component<engine::RectMask>();
                 SceneObject& a = s.rect(view, "A", {300, 150}, {200, 120});
                 a.add_component<engine::Button>();
                 // Both rows lie wholly inside the view and share x from 910 to 1060, which shows
                 // that a mask does not silence real overlaps within it.
                 SceneObject& b = s.rect(view, "B", {350, 150}, {200, 120});
                 b.add_component<engine::Button>();
             },
             "Canvas/View/A (860,640)-(1060,760) overlaps Canvas/View/B"},
        Case{"an_inactive_panel_is_not_there",
             [](Screen& s) {
                 s.button("Play", {400, 500}, {300, 120});
                 // Would overlap Play from x = 300 to 550 if it were active.
                 s.button("Hidden", {450, 500}, {300, 120}).set_active(false);
             },
             nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(UiLayoutAuditCases, FindsTheFaultAPlayerWouldSee) {
    // Texts are measured with this face, so a missing font stops the case here with a clear
    // message rather than as a puzzling layout result.
    ASSERT_NE(atlas_->face(false), nullptr) << "the UI font " << CONEDRIVE_FONT << " is missing";
    Screen screen;
    GetParam().build(screen);
    test_support::UiLayoutAudit audit;
    audit.is_control = [](const SceneObject& o) { return o.tag() == "control"; };
    // At the reference size one canvas unit is one pixel, which lets the expected messages quote
    // the same numbers as the builders.
    const std::vector<std::string> faults = audit.audit(screen.scene, {1920, 1080}, *atlas_);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    if (GetParam().fault == nullptr) {
        EXPECT_TRUE(faults.empty()) << all;
    } else {
        // Exactly one fault is required, so a row must not break a second rule by accident; the
        // assertion also guards the access to faults[0] below.
        ASSERT_EQ(faults.size(), 1u) << all;
        EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << all;
    }
}

// At any window shape the reference layout keeps its room: a 4:3 or 21:9 window widens or
// heightens the canvas instead of squeezing it.
TEST(UiCanvas, TheCanvasIsNeverSmallerThanTheReference) {
    engine::Canvas canvas;
    for (const glm::vec2 screen : {glm::vec2{800, 600}, glm::vec2{1280, 720}, glm::vec2{2560, 1080},
                                   glm::vec2{3840, 2160}, glm::vec2{1280, 800}}) {
        const glm::vec2 size = canvas.size_for_screen(screen);
        // Half a unit of slack allows for float rounding. For 800x600, keeping the 4:3 shape at a
        // width of 1920 takes a height of 1440; for 2560x1080, a height of 1080 takes a width of
        // 2560.
        EXPECT_GE(size.x, 1919.5f) << screen.x << "x" << screen.y;
        EXPECT_GE(size.y, 1079.5f) << screen.x << "x" << screen.y;
        // Equal proportions mean one scale serves both axes, so nothing is stretched.
        EXPECT_NEAR(size.x / size.y, screen.x / screen.y, 1e-3f);
    }
}

}  // namespace
