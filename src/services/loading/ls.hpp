#pragma once
#include "services/loading/countdown.hpp"

namespace engine {
class TypeInfo;
}  // namespace engine

// A plain bar that grows for four seconds of real time after each activation, then stops.
class Ls final : public Countdown {
public:
    Ls() { waitTime = 10.0f; }

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;

protected:
    void end_step() override;
};
