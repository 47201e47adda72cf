/*
 * Drives AceTweener through the headless clock and checks where a tween starts, how it moves, when
 * it completes and how it is reversed or replayed by name. The usual path is to add the tween to a
 * hidden object, set its fields, show the object so the tween wakes with them, then step frames
 * and read the transform or the tween's own fields. AceEvents is a static hub that carries calls
 * by name to the tweens and to MenusTweenHolder groups. Its listeners are shared state, so hiding
 * an object has to remove its tween from the hub.
 */
#include "presentation/tween/ace_tweener.hpp"

#include <gtest/gtest.h>

#include "../presentation_fixture.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/tween/ace_events.hpp"
#include "presentation/tween/fortween.hpp"
#include "presentation/tween/menus_tween_holder.hpp"

namespace {

class Tweens : public PresentationScene {
protected:
    // A hidden object with a tween; the test sets it up, then shows the object.
    AceTweener& tween_on(engine::SceneObject& o) {
        // Hiding comes before adding, so the tween does not begin until the test has set its
        // fields. A caller that forgets to show the object again gets no tween.
        o.set_active(false);
        return o.add_component<AceTweener>();
    }
    // A one-second tween takes four of these frames, the fourth completing it.
    void run_for_one_tween() {
        // Three frames reach 0.9 s, short of the end, and the fourth reaches 1.2 s, past it.
        for (int i = 0; i < 4; ++i) frame(0.3f);
    }
};

TEST_F(Tweens, AUiElementSlidesInFromItsScaledRestPose) {
    engine::SceneObject& panel = scene.create_object("Panel");
    auto& rect = panel.add_component<engine::RectTransform>();
    rect.anchored_position = {250.0f, 0.0f};
    AceTweener& tween = tween_on(panel);
    tween.OutX = 3.0f;
    // Called after OutX changes and before the panel is shown, so the start pose is worked out
    // with the new factor.
    tween.OnValidate();
    panel.set_active(true);
    EXPECT_EQ(tween.rect, &rect);
    // The x start is the rest position times OutX, 250 * 3 = 750. The y start is 100 even though
    // the rest y is 0.
    EXPECT_EQ(rect.anchored_position, glm::vec2(750.0f, 100.0f));

    frame(0.5f);
    // The third argument is the change, not the end: 250 - 750 = -500 and 0 - 100 = -100. The test
    // sets neither ease nor duration, so this also pins the defaults of EaseOutBounce and one
    // second.
    const glm::vec3 half = Equations::ChangeVector(
        0.5f, {750.0f, 100.0f, 0.0f}, {-500.0f, -100.0f, 0.0f}, 1.0f, Ease::EaseOutBounce);
    EXPECT_NEAR(rect.anchored_position.x, half.x, 1e-3f);
    EXPECT_NEAR(rect.anchored_position.y, half.y, 1e-3f);
    frame(0.6f);
    // The clock is at 1.1 s, past the end, and the panel must land exactly on its rest pose
    // without overshooting.
    EXPECT_EQ(rect.anchored_position, glm::vec2(250.0f, 0.0f));
}

TEST_F(Tweens, APositionTweenStartsFromItsScaledWorldPosition) {
    engine::SceneObject& sign = scene.create_object("Sign");
    sign.transform().set_position({2.0f, 4.0f, 6.0f});
    AceTweener& tween = tween_on(sign);
    tween.OutX = 0.0f;
    tween.OutY = 0.0f;
    tween.ease = Ease::Linear;
    sign.set_active(true);
    // Factors of 0 bring x and y to the origin, while z keeps its 6. Half way through a linear
    // tween the position is then (1, 2, 6).
    EXPECT_EQ(sign.transform().position(), glm::vec3(0.0f, 0.0f, 6.0f));
    frame(0.5f);
    EXPECT_NEAR(glm::distance(sign.transform().position(), glm::vec3(1.0f, 2.0f, 6.0f)), 0.0f,
                1e-4f);
    frame(0.6f);
    EXPECT_EQ(sign.transform().position(), glm::vec3(2.0f, 4.0f, 6.0f));
}

TEST_F(Tweens, AScaleTweenGrowsFromItsDesignTimeStart) {
    engine::SceneObject& button = scene.create_object("Button");
    button.transform().set_local_scale(glm::vec3(2.0f));
    AceTweener& tween = tween_on(button);
    tween.selectedType = TweenerType::Scale;
    tween.ScaleAmount = 0.5f;
    tween.OnValidate();
    button.set_active(true);
    // The start scale is 2 * 0.5 = 1, and one millisecond moves it less than the tolerance. The
    // next frame takes the clock past one second, to the full 2.
    frame(0.001f);
    EXPECT_NEAR(button.transform().local_scale().x, 1.0f, 0.01f);
    frame(1.0f);
    EXPECT_EQ(button.transform().local_scale(), glm::vec3(2.0f));
}

TEST_F(Tweens, NoDurationPlacesTheObjectEveryFrameAndNeverCompletes) {
    engine::SceneObject& o = scene.create_object("Marker");
    AceTweener& tween = tween_on(o);
    // With the sliders off, the finish point written below is used as it stands instead of being
    // derived from the object's position.
    tween.UseSlidersForPosition = false;
    tween.timetoFinishTween = 0.0f;
    tween.tweenFinish = {5.0f, 0.0f, 1.0f};
    int completions = 0;
    tween.OnComplete.push_back([&] { ++completions; });
    o.set_active(true);
    for (int i = 0; i < 3; ++i) {
        // Moving the object away before each frame proves that the tween places it again, rather
        // than once at the start.
        o.transform().set_position(glm::vec3(0.0f));
        frame();
        EXPECT_EQ(o.transform().position(), glm::vec3(5.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(completions, 0);
}

struct RepeatRow {
    int repeat_count;
    bool loop;
    std::vector<int> completions_after_run;  // counted as each of four runs' time ends
};

class TweenRepeats : public Tweens, public ::testing::WithParamInterface<RepeatRow> {};

// The tween starts its next repetition by itself when one ends; the test only steps frames. A
// completion is counted when no repetition remains, or after each pass when looping.
TEST_P(TweenRepeats, CompletionIsMadeWhenNoRepetitionIsLeft) {
    const RepeatRow& row = GetParam();
    engine::SceneObject& o = scene.create_object("Pulse");
    AceTweener& tween = tween_on(o);
    tween.tweenRepeatCount = row.repeat_count;
    tween.loopTween = row.loop;
    int completions = 0;
    tween.OnComplete.push_back([&] { ++completions; });
    o.set_active(true);
    for (int run = 0; run < 4; ++run) {
        run_for_one_tween();
        EXPECT_EQ(completions, row.completions_after_run[static_cast<std::size_t>(run)])
            << "after run " << run + 1;
    }
}

// A count of 0 plays once and completes once. A count of 2 plays twice and completes after the
// second pass, so the first entry is 0. The loop completes in each of the four runs.
INSTANTIATE_TEST_SUITE_P(Table, TweenRepeats,
                         ::testing::Values(RepeatRow{0, false, {1, 1, 1, 1}},
                                           RepeatRow{2, false, {0, 1, 1, 1}},
                                           RepeatRow{0, true, {1, 2, 3, 4}}));

TEST_F(Tweens, TwoBeginningsCloserThanTheRepeatDelayBeginOnce) {
    engine::SceneObject& o = scene.create_object("Pulse");
    AceTweener& tween = tween_on(o);
    o.set_active(true);
    const double first = tween.startTime;
    frame(0.05f);
    tween.beginTween();
    // 0.05 s after the first beginning the call is ignored and leaves startTime alone, so the wait
    // still counts from the first. At 0.11 s the next call is accepted.
    EXPECT_EQ(tween.startTime, first);
    frame(0.06f);
    tween.beginTween();
    EXPECT_GT(tween.startTime, first);
}

TEST_F(Tweens, ReversingTwiceReturnsTheEndsAndPlaysForwardsAgain) {
    engine::SceneObject& o = scene.create_object("Panel");
    o.transform().set_position({4.0f, 2.0f, 0.0f});
    AceTweener& tween = tween_on(o);
    tween.OutX = 0.0f;
    tween.delayTime = 0.3f;
    o.set_active(true);
    // Copies are taken here because reversing overwrites both fields.
    const glm::vec3 begin = tween.tweenBegin, finish = tween.tweenFinish;
    // The 0.3 s delay and the one-second tween need 1.3 s. Reversing clears the delay, so 1.2 s is
    // enough for the later runs.
    run(1.5f);
    tween.RevereTween();
    EXPECT_EQ(tween.tweenBegin, finish);
    EXPECT_EQ(tween.delayTime, 0.0f);
    run(1.2f);
    EXPECT_EQ(o.transform().position(), begin);
    tween.RevereTween();
    EXPECT_EQ(tween.tweenBegin, begin);
    EXPECT_EQ(tween.tweenFinish, finish);
    run(1.2f);
    EXPECT_EQ(o.transform().position(), finish);
}

TEST_F(Tweens, TheHubReplaysTweensAndMenusByName) {
    engine::SceneObject& a = scene.create_object("A");
    AceTweener& ta = tween_on(a);
    ta.ScriptName = "Shop";
    // With the flag off at first, its turning true shows which tween a call reached.
    ta.PlayTweenOnStart = false;
    engine::SceneObject& b = scene.create_object("B");
    AceTweener& tb = tween_on(b);
    tb.ScriptName = "ShopButton";
    tb.PlayTweenOnStart = false;
    a.set_active(true);
    b.set_active(true);
    AceEvents::AceTweenCall("Shop");
    EXPECT_TRUE(ta.PlayTweenOnStart);
    EXPECT_FALSE(tb.PlayTweenOnStart);  // the name must match exactly

    auto& holder = scene.create_object("Menus").add_component<MenusTweenHolder>();
    holder.MenuTweens = {{"StoreMenu", {&tb}}, {"PauseMenu", {&ta}}};
    const glm::vec3 begin = tb.tweenBegin;
    AceEvents::PlayMenuTween("Store");  // a part of the group's name is enough
    EXPECT_TRUE(tb.PlayTweenOnStart);
    // The former start is now the finish, so playing the menu group reversed this tween.
    EXPECT_EQ(tb.tweenFinish, begin);

    b.set_active(false);
    // Hiding B removed its listener and leaves only A's. The count also relies on earlier tests
    // having left none behind.
    EXPECT_EQ(AceEvents::tween_listeners(), 1u);
}

TEST_F(Tweens, AHolderRestartsAFrozenGameClock) {
    engine::SceneObject& menus = scene.create_object("Menus");
    menus.set_active(false);
    menus.add_component<MenusTweenHolder>();
    app.time().set_time_scale(0.0f);
    menus.set_active(true);
    EXPECT_EQ(app.time().time_scale(), 1.0f);
}

TEST_F(Tweens, AFixedStartPointIsSetBeforeTheTweenUsesIt) {
    engine::SceneObject& hand = scene.create_object("Hand");
    hand.set_active(false);
    // Both components wake in the same set_active call below. The test gives no start point
    // itself, so the tween must already hold the one from Fortween when it begins.
    hand.add_component<Fortween>();
    AceTweener& tween = hand.add_component<AceTweener>();
    tween.selectedType = TweenerType::UIPosition;
    hand.set_active(true);
    EXPECT_EQ(tween.tweenBegin, glm::vec3(340.0f, 63.0f, 0.0f));
}

}  // namespace
