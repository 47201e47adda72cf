/*
 * Moves or scales an object from tweenBegin to tweenFinish over time. OnValidate and StartTween
 * work out the two ends, beginTween stamps the start time, and on_update derives the value from
 * the time elapsed since then. PlayTweenOnStart gates the updates, and AceEvents can begin the
 * tween again by name while the component is enabled.
 */
#include "presentation/tween/ace_tweener.hpp"

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/tween/ace_events.hpp"

void AceTweener::on_enable() {
    AceEvents::add_tween(*this);
    tweenRepeat = tweenRepeatCount;
    thisTransfrom = &object().transform();
    StartTween();
    // Raised after StartTween, so the first activation still sees 0 there and may capture the rest
    // pose.
    ++enabledCount;
}

void AceTweener::on_disable() {
    AceEvents::remove_tween(*this);
}

void AceTweener::OnValidate() {
    capture_rest_pose();
}

void AceTweener::capture_rest_pose() {
    if (rect == nullptr && selectedType == TweenerType::Position) {
        rect = object().get_component<engine::RectTransform>();
    }
    // Limited to the time before the first activation ends: later the rectangle may be away from
    // rest, and its position then would be taken as the finish.
    if (rect != nullptr && enabledCount == 0 && PlayTweenOnStart) {
        const glm::vec2 a = rect->anchored_position;
        rest_ = a;
        upright_rest_ = rect->placement(true).anchored_position;
        tweenFinish = {a.x, a.y, 0.0f};
        // A rest pose on an axis would start on it too, and not move in from anywhere.
        ZeroX = a.x == 0.0f ? 100.0f : a.x;
        ZeroY = a.y == 0.0f ? 100.0f : a.y;
        tweenBegin = {ZeroX * OutX, ZeroY * OutY, object().transform().local_position().z};
    }
    if (selectedType == TweenerType::Scale) {
        tweenBegin = object().transform().local_scale() * ScaleAmount;
        tweenFinish = object().transform().local_scale();
        // Without a rectangle, StartTween cannot take its rectangle branch for a scale tween.
        rect = nullptr;
    }
}

void AceTweener::StartTween() {
    engine::Transform& t = object().transform();
    if (selectedType == TweenerType::Position && UseSlidersForPosition && rect == nullptr) {
        const glm::vec3 p = t.position();
        tweenFinish = p;
        tweenBegin = {OutX * p.x, OutY * p.y, p.z};
        t.set_position(tweenBegin);
    } else if (useScaleAmount && selectedType == TweenerType::Scale && enabledCount == 1 &&
               rect == nullptr) {
        // enabledCount is 1 here on the second activation; on the first, the ends captured by
        // OnValidate stand.
        tweenBegin = t.local_scale() * ScaleAmount;
        tweenFinish = t.local_scale();
        if (PlayTweenOnStart) t.set_local_scale(tweenBegin);
    } else if (rect != nullptr) {
        capture_rest_pose();
        // Puts the rectangle at its start at once, so it does not wait at the rest pose for the
        // first eased step.
        move_rect({tweenBegin.x, tweenBegin.y});
    }
    if (PlayTweenOnStart) beginTween();
}

void AceTweener::beginTween() {
    const engine::GameTime& time = scene().time();
    // Turns down calls that follow the last accepted one too closely. lastTime starts at 0, so by
    // default this includes the first 0.1 seconds after the scene loads.
    if (time.time_since_scene_load() - lastTime < TweenRepeatDelay) return;
    PlayTweenOnStart = true;
    lastTime = time.time_since_scene_load();
    // The motion runs on the game clock, while the repeat check above counts from the scene load.
    startTime = time.time();
    canSendMessageOnComplete = true;
}

void AceTweener::RevereTween() {
    // The ends stay swapped and the delay stays 0 for later plays, so a second call runs the tween
    // forwards again.
    std::swap(tweenBegin, tweenFinish);
    delayTime = 0.0f;
    beginTween();
}

void AceTweener::PlayTween(const std::string& sender) {
    if (sender == ScriptName) beginTween();
}

void AceTweener::move_rect(glm::vec2 position) {
    rect->anchored_position = position;
    // Applies the same offset to the upright placement: with a wide rest x of 200 and an upright
    // one of 80, moving to 150 puts the upright at 80 - 50 = 30.
    if (rect->upright) rect->upright->anchored_position = upright_rest_ + (position - rest_);
}

void AceTweener::apply(const glm::vec3& value) {
    switch (selectedType) {
        case TweenerType::Scale:
            object().transform().set_local_scale(value);
            break;
        case TweenerType::Position:
            if (rect != nullptr) {
                move_rect({value.x, value.y});
            } else {
                object().transform().set_position(value);
            }
            break;
        case TweenerType::UIPosition:
            break;
    }
}

void AceTweener::on_update() {
    if (!PlayTweenOnStart) return;
    if (timetoFinishTween == 0.0f) {
        object().transform().set_position(tweenFinish);
        return;
    }
    const double now = scene().time().time();
    const double moving_from = startTime + delayTime;
    // With a start of 10, a delay of 0.5 and a duration of 1, motion begins after 10.5 and this
    // branch is entered once the clock passes 11.5.
    if (now > moving_from + timetoFinishTween) {
        // Sets the exact end, as the last eased step may fall short of it. A finished tween comes
        // back here on every update until it is begun again or disabled.
        apply(tweenFinish);
        if (loopTween) {
            beginTween();
        } else if (tweenRepeat != 0) {
            beginTween();
            // Counts the runs still to come: a tweenRepeatCount of 2 gives three runs in all.
            --tweenRepeat;
        }
        if (canSendMessageOnComplete && tweenRepeat == 0) {
            for (const auto& call : OnComplete) call();
            // Lowered after the calls so that later updates of a finished tween do not repeat
            // them; beginTween raises it again.
            canSendMessageOnComplete = false;
        }
        // Tests the configured count and not the remaining one, so a tween set up with repeats
        // stays enabled after its last run.
        if (canDisableScript && tweenRepeatCount == 0) set_enabled(false);
        return;
    }
    // During the delay the object keeps the pose it has.
    if (now <= moving_from) return;
    const float t = static_cast<float>(now - moving_from);
    // The easing takes the change and not the end value: from 100 to 40 it is given a start of 100
    // and a change of -60.
    apply(
        Equations::ChangeVector(t, tweenBegin, tweenFinish - tweenBegin, timetoFinishTween, ease));
}

void AceTweener::describe(engine::TypeInfo& t) {
    t.field("rect", &AceTweener::rect);
    t.method("StartTween", &AceTweener::StartTween);
    t.method("beginTween", &AceTweener::beginTween);
    t.method("RevereTween", &AceTweener::RevereTween);
    t.method("PlayTween", &AceTweener::PlayTween);
}
