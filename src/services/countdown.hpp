#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class Image;
}

// The three-second countdown and its bar, shared by the revive offer, the way home and the
// way to the next level. Each activation counts from 10 again; deactivation ends the count
// and empties the bar.
class Countdown : public engine::Component {
public:
    engine::Image* loadingBar = nullptr;
    float currCountdownValue = 0.0f;
    bool coolingDown = false;
    float waitTime = 70.0f;  // the bar grows by 2 / waitTime per game-clock second

    void on_update() override;

protected:
    // Counts 10 down to 4 in half seconds of game clock, then runs end_step().
    void start_countdown();
    virtual void end_step() = 0;
    void empty_bar();

private:
    engine::TimedSequence count();
};
