#pragma once
#include "services/countdown.hpp"

class Failure;

// The revive offer's countdown, on the game manager's `revivepanel` (not to be confused with
// the manager's `loadingscreen` panel). When it runs out the offer closes and the level
// fails.
class loadingscreen final : public Countdown {
public:
    Failure* failscript = nullptr;

    void on_enable() override;
    void on_disable() override;

protected:
    void end_step() override;
};
