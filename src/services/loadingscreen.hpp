#pragma once
#include "services/countdown.hpp"

namespace engine {
class TypeInfo;
}

class Failure;

// The revive offer's countdown, on the game manager's `revivepanel` (not to be confused with
// the manager's `loadingscreen` panel). When it runs out the offer closes and the level
// fails.
class loadingscreen final : public Countdown {
public:
    Failure* failscript = nullptr;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;

protected:
    void end_step() override;
};
