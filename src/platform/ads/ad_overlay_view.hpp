#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/ads/ad_config.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_draw_list.hpp"

namespace engine {

class SimulatedAdService;
class UiPainter;

// What the simulated ad service has on screen, drawn over the game: the banner strip (or a
// big banner in a top corner), native ads inside their panels, icon ads on their icons, and
// a full-screen interstitial or rewarded video with its countdown and close button. While
// an overlay is up it takes every tap; a banner takes the taps that land on it.
class AdOverlayView {
public:
    // `picture` is the sprite the adverts show for what they sell: the game's own, as a
    // cross-promotion would.
    AdOverlayView(SimulatedAdService& ads, std::string picture)
        : ads_(&ads), picture_(std::move(picture)) {}

    void paint(const UiPainter& painter, UiDrawList& out, glm::vec2 screen) const;
    // A press (`down`) or release at a window point; true when the adverts took it. The
    // close button closes on release; elsewhere on an overlay a press counts as a click.
    bool tap(glm::vec2 point, bool down, glm::vec2 screen);

    static UiRect banner_rect(AdConfig::BannerPosition position, glm::vec2 screen);
    static UiRect close_rect(glm::vec2 screen);

private:
    SimulatedAdService* ads_;
    std::string picture_;
    bool close_pressed_ = false;
    // A line's words put together each frame, in storage kept from frame to frame.
    mutable std::string line_;
};

}  // namespace engine
