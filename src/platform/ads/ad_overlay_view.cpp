/*
 * Draws the simulated adverts over the game and routes taps to them. Painting reads the service's
 * state afresh each time, going from native and icon ads to the banner and then the full-screen
 * overlay, so later parts cover earlier ones. Tapping sends overlay presses and closes back to the
 * service, whose changed state the next paint shows. Both sides take the banner and close button
 * areas from the same two functions, so what is drawn and what reacts agree. Sizes are in units of
 * a 1920 x 1080 layout, and y grows upwards.
 */
#include "platform/ads/ad_overlay_view.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/ads/simulated_ad_service.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "platform/ui/ui_painter.hpp"

namespace engine {

namespace {

using Position = AdConfig::BannerPosition;

constexpr glm::vec4 ad_blue{0.16f, 0.42f, 0.85f, 1.0f};
constexpr glm::vec4 ad_card{0.97f, 0.97f, 0.98f, 1.0f};
constexpr glm::vec4 ad_ink{0.15f, 0.17f, 0.2f, 1.0f};
constexpr glm::vec4 badge{0.98f, 0.76f, 0.1f, 1.0f};
constexpr glm::vec4 white{1.0f};

// The scale of a 1920 x 1080 layout on this screen, as a canvas has it.
float unit(glm::vec2 screen) {
    // A window without area gets scale 1; with one negative side the root below would be NaN.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // The geometric mean of both ratios: 3840 x 2160 gives 2, and 960 x 1080 gives the root of
    // 0.5, about 0.71.
    return std::sqrt((screen.x / 1920.0f) * (screen.y / 1080.0f));
}

UiRect box(glm::vec2 center, glm::vec2 size) {
    return {center - size * 0.5f, center + size * 0.5f};
}

void append_number(std::string& line, int n) {
    char digits[16];
    // The longest 32-bit value, -2147483648, takes 11 characters, so 16 suffice and the error code
    // is not looked at. to_chars writes no terminator, hence the append by range.
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    line.append(digits, end);
}

// The result views `line` and holds only until `line` next changes.
std::string_view countdown_line(std::string& line, int seconds) {
    line.assign("Reward in ");
    append_number(line, seconds);
    line += " s";
    return line;
}

// `prefix` and the placement's name in `line`, reusing its storage.
const std::string& placement_line(std::string& line, std::string_view prefix,
                                  const SimulatedAdService& ads, int placement) {
    line.assign(prefix);
    // An index the configuration does not list, or one with an empty name, reads as its number,
    // such as "placement 12".
    if (const auto* p = ads.config().placement(placement); p != nullptr && !p->name.empty()) {
        line += p->name;
    } else {
        line += "placement ";
        append_number(line, placement);
    }
    return line;
}

void ad_badge(const UiPainter& painter, UiDrawList& out, const UiRect& within, float u) {
    // A tag of 64 x 36 units, 8 units in from the top left corner of `within`.
    const UiRect b{{within.min.x + 8 * u, within.max.y - 44 * u},
                   {within.min.x + 72 * u, within.max.y - 8 * u}};
    painter.panel(out, b, badge, 6 * u);
    painter.text(out, b, "Ad", 26 * u, ad_ink, TextAlign::center, true);
}

}  // namespace

// On a 1920 x 1080 screen the top strip spans y 950 to 1080, and the top left banner x 0 to 560
// and y 610 to 1080. `none` gives a default rectangle, so callers test for it first.
UiRect AdOverlayView::banner_rect(Position position, glm::vec2 screen) {
    const float u = unit(screen);
    const float strip = 130.0f * u;
    const glm::vec2 big(560.0f * u, 470.0f * u);
    switch (position) {
        case Position::top:
            return {{0.0f, screen.y - strip}, {screen.x, screen.y}};
        case Position::bottom:
            return {{0.0f, 0.0f}, {screen.x, strip}};
        case Position::top_left:
            return {{0.0f, screen.y - big.y}, {big.x, screen.y}};
        case Position::top_right:
            return {{screen.x - big.x, screen.y - big.y}, screen};
        case Position::none:
            break;
    }
    return UiRect{};
}

UiRect AdOverlayView::close_rect(glm::vec2 screen) {
    const float u = unit(screen);
    // The button's centre lies 90 units from the right and top edges, which leaves a margin of 35:
    // on 1920 x 1080 it covers x 1775 to 1885 and y 935 to 1045.
    return box({screen.x - 90.0f * u, screen.y - 90.0f * u}, glm::vec2(110.0f * u));
}

void AdOverlayView::paint(const UiPainter& painter, UiDrawList& out, glm::vec2 screen) const {
    if (!ads_->shows_ads()) return;
    const float u = unit(screen);

    for (const auto& ad : ads_->native_ads()) {
        // The scene object may have gone while its entry is still in the list, so the reference is
        // tested before use.
        if (!ad.object) continue;
        const UiRect r = UiHitTest::screen_rect(*ad.object, screen);
        if (r.size().x <= 0.0f || !ad.object->active_in_hierarchy()) continue;
        painter.panel(out, r, ad_card, 16 * u);
        // A square at the left, as wide as the panel is high less both margins. In a 600 x 200
        // panel at scale 1 it is 168 wide and the words begin at x 200.
        const UiRect art{r.min + glm::vec2(16 * u),
                         {r.min.x + r.size().y - 16 * u, r.max.y - 16 * u}};
        painter.sprite(out, art, picture_, ad_blue);
        const UiRect words{{art.max.x + 16 * u, r.min.y + 16 * u}, r.max - glm::vec2(16 * u)};
        // All composed texts share line_, so each is passed to the painter before the next one
        // overwrites it.
        painter.text(out, words, placement_line(line_, "Stand-in advert: ", *ads_, ad.placement),
                     40 * u, ad_ink, TextAlign::left, true);
        ad_badge(painter, out, r, u);
    }
    for (const auto& ad : ads_->icon_ads()) {
        if (!ad.object) continue;
        const UiRect r = UiHitTest::screen_rect(*ad.object, screen);
        if (r.size().x <= 0.0f || !ad.object->active_in_hierarchy()) continue;
        const UiRect sq = UiPainter::fit_square(r);
        // Sizes follow the icon's own square, not the screen scale, so the parts keep their
        // proportions on an icon of any size.
        painter.panel(out, sq, ad_blue, sq.size().x * 0.22f);
        painter.sprite(out, sq, "star", white);
        painter.text(out, {sq.min, {sq.max.x, sq.min.y + sq.size().y * 0.3f}}, "AD",
                     sq.size().y * 0.22f, ad_ink, TextAlign::center, true);
    }
    if (const auto& banner = ads_->banner(); banner && banner->position != Position::none) {
        const UiRect r = banner_rect(banner->position, screen);
        painter.panel(out, r, ad_blue);
        // The 12 units left around the card show the blue panel beneath as a border.
        const UiRect inner{r.min + glm::vec2(12 * u), r.max - glm::vec2(12 * u)};
        painter.panel(out, inner, ad_card, 10 * u);
        painter.text(
            out, inner,
            placement_line(line_, "Stand-in banner, no ad network: ", *ads_, banner->placement),
            44 * u, ad_ink, TextAlign::center, true);
        ad_badge(painter, out, inner, u);
    }

    const auto& overlay = ads_->overlay();
    // What follows belongs to the full-screen advert and covers everything painted above.
    if (!overlay) return;
    painter.panel(out, {{0.0f, 0.0f}, screen}, {0.02f, 0.03f, 0.06f, 0.94f});
    const glm::vec2 mid = screen * 0.5f;
    const UiRect card = box(mid, glm::vec2(1300.0f, 720.0f) * u);
    painter.panel(out, card, ad_card, 28 * u);
    ad_badge(painter, out, card, u);
    const bool video = overlay->kind == SimulatedAdService::OverlayKind::rewarded_video;
    const float left = overlay->seconds_left();
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is used up.
    const int whole = static_cast<int>(std::ceil(left));
    painter.sprite(out, box(mid + glm::vec2(0, 120) * u, glm::vec2(260.0f * u)),
                   video ? std::string_view("video") : picture_, ad_blue);
    painter.text(out, box(mid + glm::vec2(0, -70) * u, glm::vec2(1200, 90) * u),
                 video ? "Stand-in rewarded video" : "Stand-in advert", 72 * u, ad_ink,
                 TextAlign::center, true);
    // The game has no ad network: say so, so no player takes this for a real advert.
    painter.text(out, box(mid + glm::vec2(0, 305) * u, glm::vec2(1100, 60) * u),
                 "Cone Drive has no ad network; this screen stands in for one.", 38 * u, ad_ink);
    painter.text(out, box(mid + glm::vec2(0, -160) * u, glm::vec2(1200, 70) * u),
                 placement_line(line_, "", *ads_, overlay->placement), 44 * u, ad_ink);
    if (video) {
        const float total = SimulatedAdService::rewarded_video_seconds;
        const UiRect track = box(mid + glm::vec2(0, -260) * u, glm::vec2(1000, 36) * u);
        painter.panel(out, track, {0.82f, 0.84f, 0.88f, 1.0f}, 18 * u);
        UiRect done = track;
        // With 2 of 5 seconds left the bar is filled to 0.6, which is 600 of its 1000 units.
        done.max.x = track.min.x + track.size().x * std::clamp(1.0f - left / total, 0.0f, 1.0f);
        painter.panel(out, done, ad_blue, 18 * u);
        // "Reward earned" can stay up only when videos do not end by themselves; otherwise the
        // service's update removes the overlay at that moment.
        painter.text(out, box(mid + glm::vec2(0, -320) * u, glm::vec2(1200, 60) * u),
                     left > 0.0f ? countdown_line(line_, whole) : "Reward earned", 40 * u, ad_ink);
    }
    const UiRect close = close_rect(screen);
    // A rewarded video is closable from the start, so the number in the other branch is only ever
    // an interstitial's wait, 2 and then 1.
    if (overlay->closable()) {
        painter.panel(out, close, close_pressed_ ? glm::vec4(0.7f, 0.7f, 0.7f, 1.0f) : white,
                      close.size().x * 0.5f);
        painter.sprite(out, close, "close", ad_ink);
    } else {
        painter.panel(out, close, {1.0f, 1.0f, 1.0f, 0.25f}, close.size().x * 0.5f);
        line_.clear();
        append_number(line_, whole);
        painter.text(out, close, line_, 56 * u, white, TextAlign::center, true);
    }
}

bool AdOverlayView::tap(glm::vec2 point, bool down, glm::vec2 screen) {
    if (!ads_->shows_ads()) return false;
    if (ads_->overlay()) {
        // Tested on press and release alike: a press that slides off the button closes nothing,
        // and neither does a release whose press began elsewhere.
        const bool on_close = close_rect(screen).contains(point);
        if (down) {
            close_pressed_ = on_close;
            // The click is reported on the press, and the overlay stays up.
            if (!on_close) ads_->tap_overlay();
        } else {
            if (close_pressed_ && on_close) ads_->tap_close();
            close_pressed_ = false;
        }
        // Taken even when nothing reacted, so the game below an overlay gets no tap.
        return true;
    }
    // The overlay can vanish between press and release, as when a video ends. Clearing the flag
    // here keeps that old press from closing a later advert.
    close_pressed_ = false;
    if (const auto& banner = ads_->banner(); banner && banner->position != Position::none) {
        // A banner takes presses and releases but reports no click. Native and icon ads are not
        // tested, so taps on them go on to the game.
        return banner_rect(banner->position, screen).contains(point);
    }
    return false;
}

}  // namespace engine
