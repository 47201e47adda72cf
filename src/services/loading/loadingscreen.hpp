#pragma once
#include "services/loading/countdown.hpp"

namespace engine {
class TypeInfo;
}

class Failure;

// The revive offer's countdown, on the game manager's `revivepanel` (not to be confused with
// the manager's `loadingscreen` panel). When it runs out the offer closes and the level
// fails. A rewarded video for the revive holds the offer while it plays: the player who
// watches it to the end is revived, one who closes it early loses the offer at once.
class loadingscreen final : public Countdown {
public:
    Failure* failscript = nullptr;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;
    void on_update() override;

protected:
    void end_step() override;
    bool held() const override;

private:
    bool video_up_ = false;
};
