#pragma once
#include <string_view>
#include <vector>

#include "platform/image/texture_image.hpp"

namespace engine {

// The UI's pictures, painted in code: white shapes on transparent, which an Image's colour
// tints. Icons keep their square shape inside any rectangle; the rest stretch to fill it.
//
// Icons: play, pause, home, restart, next, video, cone (also "cones"), star, star_empty,
// stars, sound, sound_off, music, music_off, map, lock, close, check, settings, vibrate,
// vibrate_off, hand, arrow_left, arrow_right, arrow_up, arrow_down, back, gas_pedal,
// brake_pedal, steering_wheel, gear_forward, gear_reverse, coin, more, shield, no_ads, trophy,
// info, circle, ring, gear_lamp.
// Stretched: level_open, level_locked (a dimmed tile with a lock), glow (soft radial),
// lever_knob, gradient (light at the top). Any other name ("panel", "button", "") is a
// plain rectangle.
class SpriteSheet {
public:
    static constexpr int cell = 128;

    static const std::vector<std::string_view>& names();
    static bool has(std::string_view name);
    static bool keeps_aspect(std::string_view name);
    // The sprite at `size` x `size` pixels; an empty image for a name the sheet lacks.
    static TextureImage paint(std::string_view name, int size = cell);
};

}  // namespace engine
