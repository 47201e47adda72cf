#pragma once
#include "services/loading/countdown.hpp"

namespace engine {
class TypeInfo;
}

// The countdown on the way home. The main menu comes back when the panel goes away, however
// it goes away.
class Loadingforads final : public Countdown {
public:
    // A panel of this name stays up after its countdown until something else removes it.
    static constexpr const char* privacy_panel_name = "loading_privacy";

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;

protected:
    void end_step() override;
};
