#pragma once
#include "services/countdown.hpp"

// The countdown shown with the interstitial before the next level; it only closes.
class Loadingfornext final : public Countdown {
public:
    void on_enable() override;
    void on_disable() override;

protected:
    void end_step() override;
};
