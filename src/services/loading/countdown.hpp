#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class Image;
}

// A countdown and its bar: three seconds of game clock for the revive offer, the way home
// and the way to the next level, whose deactivation ends the count and empties the bar; four
// of real time for the plain bar (Ls). Each activation counts from 10 again.
class Countdown : public engine::Component {
public:
    engine::Image* loadingBar = nullptr;
    float currCountdownValue = 0.0f;
    bool coolingDown = false;
    float waitTime = 70.0f;  // the bar grows by 2 / waitTime per game-clock second

    void on_update() override;

protected:
    // Counts 10 down to `last` in half seconds, then runs end_step(): seconds of the game
    // clock, or of real time when `real_time` (a bar that must end with the clock stopped).
    void start_countdown(float last = 4.0f, bool real_time = false);
    virtual void end_step() = 0;
    // While true the count and the bar stand still.
    virtual bool held() const { return false; }
    void empty_bar();

private:
    engine::TimedSequence count(float last, bool real_time);
};
