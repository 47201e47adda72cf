#pragma once
#include "services/countdown.hpp"

// A plain bar that grows for four seconds of real time after each activation, then stops.
class Ls final : public Countdown {
public:
    Ls() { waitTime = 10.0f; }

    void on_enable() override;

protected:
    void end_step() override;
};
