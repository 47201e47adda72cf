#pragma once
#include "platform/scene/component.hpp"

// The level intro on the intro camera object: hides itself a moment after it is shown and
// brings the gameplay controls back.
class Sinwave final : public engine::Component {
public:
    static inline bool start = false;  // the intro is running
    static inline Sinwave* newinstance = nullptr;

    bool isnow = false;      // the first 0.1 s after enabling have not passed yet
    bool forinvoke = false;  // the end of the intro is already scheduled

    void on_create() override;
    void on_enable() override;
    void on_update() override;
    void on_destroy() override;
    void on_application_quit() override;

    void ins();
    void forend();
    void forendd();
    void pn();

private:
    void preset_orbit(float horizontal, float vertical);
};
