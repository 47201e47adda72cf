#pragma once
#include "services/loading/countdown.hpp"

namespace engine {
class TypeInfo;
}

// The countdown shown with the interstitial before the next level; it only closes.
class Loadingfornext final : public Countdown {
public:
    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;

protected:
    void end_step() override;
};
