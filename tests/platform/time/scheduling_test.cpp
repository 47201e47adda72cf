/*
 * Checks a component's delayed calls and its coroutine sequences by counting frames. The component
 * logs what ran, and the tests compare that log after an exact number of frames, each a sixtieth
 * of a second, so a delay of 0.1 s is due in frame 6. Calls still run when the object was hidden,
 * whereas sequences end when their object is deactivated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine_fixture.hpp"
#include "platform/scene/scene.hpp"

namespace {

using engine::Component;
using engine::GameTime;
using engine::Scene;
using engine::SceneObject;
using engine::TimedSequence;

class Timers : public Component {
public:
    std::vector<std::string> log;
    // Logs the game time as a frame number; adding 0.5 before the cast rounds, so 5.999 gives 6
    // and not 5.
    void ping() { log.push_back("ping@" + std::to_string(static_cast<int>(now() * 60 + 0.5))); }
    void pong() { log.push_back("pong"); }
    void chain() {
        log.push_back("chain");
        call_after(0.0, &Timers::pong);
    }
    // The name is taken by value because the coroutine then keeps its own copy; a reference could
    // dangle by the time the first wait ends.
    TimedSequence ticker(std::string name, double every, bool real) {
        for (int i = 0; i < 3; ++i) {
            if (real) {
                co_await engine::wait_real_seconds(every);
            } else {
                co_await engine::wait_game_seconds(every);
            }
            log.push_back(name + std::to_string(i));
        }
    }
    TimedSequence hide_self() {
        log.push_back("before");
        co_await engine::next_frame();
        object().set_active(false);
        log.push_back("after hide");  // still runs: it ends at its next wait
        co_await engine::next_frame();
        log.push_back("never");
    }
    double now() const { return object().scene().time().time(); }
};

class Scheduling : public ::testing::Test {
protected:
    engine_test::TestEngine engine;
    Scene& scene = engine.scene();
    GameTime& time = engine.time();
    SceneObject& obj = scene.create_object("timers");
    Timers& t = obj.add_component<Timers>();

    void frames(int n) { engine.frames(n); }
};

TEST_F(Scheduling, DelayedCallsFireInDueOrderOnTheGameClock) {
    t.call_after(0.5, &Timers::pong);
    t.call_after(0.1, &Timers::ping);
    frames(5);
    EXPECT_TRUE(t.log.empty());
    frames(1);
    EXPECT_EQ(t.log, (std::vector<std::string>{"ping@6"}));
    frames(30);
    EXPECT_EQ(t.log.back(), "pong");
}

TEST_F(Scheduling, TimeScaleZeroHoldsGameClockCallsButNotRealTimeSequences) {
    time.set_time_scale(0.0f);
    t.call_after(0.1, &Timers::pong);
    // Three real waits of 0.1 s take about 18 of the 20 frames, while the game clock stands still
    // and the delayed call makes no progress.
    t.start_sequence(t.ticker("real", 0.1, true));
    frames(20);
    EXPECT_EQ(t.log, (std::vector<std::string>{"real0", "real1", "real2"}));
    time.set_time_scale(1.0f);
    frames(7);
    EXPECT_EQ(t.log.back(), "pong");
}

TEST_F(Scheduling, DelayedCallStillRunsWhenTheObjectWasHidden) {
    t.call_after(0.1, &Timers::pong);
    obj.set_active(false);
    frames(10);
    EXPECT_EQ(t.log, (std::vector<std::string>{"pong"}));
}

TEST_F(Scheduling, DestroyingTheComponentDropsItsCalls) {
    t.call_after(0.1, &Timers::pong);
    scene.destroy(obj);
    frames(1);
    // The entry stays queued until it is due, then leaves the queue without calling anything.
    EXPECT_EQ(scene.pending_calls(), 1u);
    frames(10);  // fires into nothing
    EXPECT_EQ(scene.pending_calls(), 0u);
}

TEST_F(Scheduling, AZeroDelayCallMadeByACallRunsNextFrame) {
    t.call_after(0.0, &Timers::chain);
    frames(1);
    EXPECT_EQ(t.log, (std::vector<std::string>{"chain"}));
    frames(1);
    EXPECT_EQ(t.log, (std::vector<std::string>{"chain", "pong"}));
}

TEST_F(Scheduling, SeveralSequencesRunAtOnceAndEndWhenTheObjectIsDeactivated) {
    t.start_sequence(t.ticker("a", 0.05, false));
    t.start_sequence(t.ticker("b", 0.08, false));
    // The first waits end in frame 3 (0.05 s) and frame 5 (0.08 s is 4.8 frames).
    frames(4);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a0"}));
    frames(1);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a0", "b0"}));
    obj.set_active(false);
    EXPECT_EQ(scene.running_sequences(), 0u);
    // Showing the object again does not bring back the sequences.
    obj.set_active(true);
    frames(30);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a0", "b0"}));
}

TEST_F(Scheduling, ASequenceThatHidesItsOwnObjectEndsAtItsNextWait) {
    t.start_sequence(t.hide_self());
    // No frame has run: starting a sequence runs it up to its first wait.
    EXPECT_EQ(t.log, (std::vector<std::string>{"before"}));
    frames(3);
    EXPECT_EQ(t.log, (std::vector<std::string>{"before", "after hide"}));
    EXPECT_EQ(scene.running_sequences(), 0u);
}

TEST_F(Scheduling, DisablingTheComponentDoesNotEndItsSequences) {
    t.start_sequence(t.ticker("a", 0.05, false));
    t.set_enabled(false);
    // Waits of three frames end near frames 3 and 6; the third is not over by frame 7.
    frames(7);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a0", "a1"}));
}

}  // namespace
