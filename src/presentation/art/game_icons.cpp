/*
 * Draws the game's icons as signed distance functions and registers them by name with the sprite
 * sheet. Distances are negative inside a shape, so subtracting a small number grows it; unite,
 * subtract and intersect combine simple parts. Points run over roughly -1 to 1 on both axes, with
 * y upwards. Shapes used by more than one icon are named functions, the others are lambdas at
 * their registration. The last few pictures return a colour with alpha instead of a distance.
 */
#include "presentation/art/game_icons.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/sprite_sdf.hpp"
#include "platform/ui/sprite_sheet.hpp"

namespace {

using glm::vec2;
using glm::vec4;
namespace s = engine::sdf;

// Shared by the sound and sound_off icons. The mouth of the horn is at x = 0.05, which is also
// where the sound waves are centred.
float speaker(vec2 p) {
    return s::polygon(p, {{-0.75f, -0.25f},
                          {-0.4f, -0.25f},
                          {0.05f, -0.65f},
                          {0.05f, 0.65f},
                          {-0.4f, 0.25f},
                          {-0.75f, 0.25f}});
}

// The stems overlap the right side of each head and end inside the slanted beam, so the parts join
// without a gap.
float note(vec2 p) {
    float d = s::circle(p, {-0.45f, -0.5f}, 0.22f);
    d = s::unite(d, s::circle(p, {0.45f, -0.35f}, 0.22f));
    d = s::unite(d, s::box(p, {-0.27f, 0.1f}, {0.06f, 0.6f}));
    d = s::unite(d, s::box(p, {0.63f, 0.25f}, {0.06f, 0.6f}));
    d = s::unite(d,
                 s::polygon(p, {{-0.33f, 0.55f}, {0.69f, 0.7f}, {0.69f, 0.9f}, {-0.33f, 0.75f}}));
    return d;
}

float lock(vec2 p) {
    float body = s::box(p, {0.0f, -0.3f}, {0.6f, 0.45f}, 0.1f);
    const float hole =
        s::unite(s::circle(p, {0.0f, -0.2f}, 0.12f), s::box(p, {0.0f, -0.42f}, {0.05f, 0.16f}));
    body = s::subtract(body, hole);
    // Only the part of the ring above y = 0.15 is kept, which is the top edge of the body (-0.3 +
    // 0.45), so the shackle rises straight out of it.
    const float shackle =
        s::intersect(s::outline(s::circle(p, {0.0f, 0.2f}, 0.38f), 0.09f), -(p.y - 0.15f));
    return s::unite(body, shackle);
}

float cone(vec2 p) {
    float body = s::polygon(p, {{-0.5f, -0.6f}, {0.5f, -0.6f}, {0.12f, 0.8f}, {-0.12f, 0.8f}});
    // The cutting boxes are wider than the cone, so both slots go right through and leave
    // see-through stripes. The base is added afterwards.
    body = s::subtract(body, s::box(p, {0.0f, -0.05f}, {1.0f, 0.08f}));
    body = s::subtract(body, s::box(p, {0.0f, 0.35f}, {1.0f, 0.06f}));
    return s::unite(body, s::box(p, {0.0f, -0.72f}, {0.75f, 0.1f}, 0.05f));
}

float arrow(vec2 p) {
    // Pointing right.
    return s::polygon(p, {{-0.75f, -0.22f},
                          {0.1f, -0.22f},
                          {0.1f, -0.6f},
                          {0.8f, 0.0f},
                          {0.1f, 0.6f},
                          {0.1f, 0.22f},
                          {-0.75f, 0.22f}});
}

float gear_wheel(vec2 p) {
    float d = s::circle(p, {0.0f, 0.0f}, 0.55f);
    for (int i = 0; i < 8; ++i) {
        // Turning the sample point instead of the shape lets one tooth box serve all eight
        // positions, 45 degrees apart.
        const vec2 q = s::rotate(p, -45.0f * i);
        // A tooth runs from radius 0.48 to 0.88, so it is rooted inside the 0.55 disc.
        d = s::unite(d, s::box(q, {0.0f, 0.68f}, {0.14f, 0.2f}, 0.04f));
    }
    return s::subtract(d, s::circle(p, {0.0f, 0.0f}, 0.25f));
}

float phone(vec2 p) {
    float d = s::outline(s::box(p, {0.0f, 0.0f}, {0.3f, 0.6f}, 0.1f), 0.07f);
    d = s::unite(d, s::circle(p, {0.0f, -0.42f}, 0.06f));
    // Mirrored pairs of waves: the right ones are centred on 0 degrees and the left ones on 180.
    // The outer pair spans 50 degrees against the inner 60.
    for (float side : {-1.0f, 1.0f}) {
        d = s::unite(d, s::arc(p, {0.0f, 0.0f}, 0.55f, 0.05f, side > 0 ? -30.0f : 150.0f,
                               side > 0 ? 30.0f : 210.0f));
        d = s::unite(d, s::arc(p, {0.0f, 0.0f}, 0.75f, 0.05f, side > 0 ? -25.0f : 155.0f,
                               side > 0 ? 25.0f : 205.0f));
    }
    return d;
}

float slash(vec2 p) {
    return s::segment(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.08f);
}

float steering_wheel(vec2 p) {
    float d = s::outline(s::circle(p, {0.0f, 0.0f}, 0.78f), 0.11f);
    d = s::unite(d, s::circle(p, {0.0f, 0.0f}, 0.2f));
    // The side spokes rise slightly to y = 0.1 and the third goes straight down; all end near the
    // rim's 0.78 radius.
    d = s::unite(d, s::segment(p, {0.0f, 0.0f}, {-0.75f, 0.1f}, 0.08f));
    d = s::unite(d, s::segment(p, {0.0f, 0.0f}, {0.75f, 0.1f}, 0.08f));
    d = s::unite(d, s::segment(p, {0.0f, 0.0f}, {0.0f, -0.75f}, 0.08f));
    // A mark at the top so a turned wheel reads as turned.
    return s::unite(d, s::box(p, {0.0f, 0.78f}, {0.06f, 0.13f}));
}

float pedal(vec2 p, vec2 half) {
    float d = s::box(p, {0.0f, 0.0f}, half, 0.12f);
    for (int i = -2; i <= 2; ++i) {
        // Five grooves, spaced by the pedal's height: with a half height of 0.85 they lie at 0,
        // ±0.2975 and ±0.595. They take 70% of the width, which leaves a solid border at the
        // sides.
        d = s::subtract(d, s::box(p, {0.0f, half.y * 0.35f * i}, {half.x * 0.7f, 0.035f}));
    }
    return d;
}

// `shade` is the grey level, and the tile's shape goes into alpha only, so the colour stays the
// same out to the soft edge.
vec4 gray_tile(vec2 p, float px, float shade) {
    const float tile = s::coverage(s::box(p, {0.0f, 0.0f}, {0.96f, 0.96f}, 0.22f), px);
    // A slightly lighter band at the top, as if lit from above; a dim tile keeps it dim.
    const float light = p.y > 0.55f ? std::min(1.0f, shade + 0.12f) : shade;
    return vec4(light, light, light, tile);
}

}  // namespace

void add_game_icons() {
    constexpr auto icon = &engine::SpriteSheet::add_icon;
    icon("play", [](vec2 p) {
        // Subtracting 0.04 pushes the outline out by that much and rounds the corners.
        return s::polygon(p, {{-0.45f, -0.65f}, {0.65f, 0.0f}, {-0.45f, 0.65f}}) - 0.04f;
    });
    icon("pause", [](vec2 p) {
        return s::unite(s::box(p, {-0.3f, 0.0f}, {0.17f, 0.65f}, 0.06f),
                        s::box(p, {0.3f, 0.0f}, {0.17f, 0.65f}, 0.06f));
    });
    icon("home", [](vec2 p) {
        float d = s::polygon(p, {{-0.85f, 0.05f}, {0.0f, 0.8f}, {0.85f, 0.05f}});
        d = s::unite(d, s::box(p, {0.0f, -0.35f}, {0.58f, 0.45f}));
        // The doorway reaches down to y = -0.8, the bottom of the walls, so it is open at the
        // floor.
        d = s::subtract(d, s::box(p, {0.0f, -0.5f}, {0.16f, 0.3f}));
        return s::unite(d, s::box(p, {0.5f, 0.55f}, {0.09f, 0.2f}));
    });
    icon("restart", [](vec2 p) {
        float d = s::arc(p, {0.0f, 0.0f}, 0.55f, 0.12f, 110.0f, 60.0f);
        return s::unite(d,
                        s::polygon(p, {{-0.05f, 0.75f}, {-0.4f, 0.48f}, {-0.05f, 0.2f}}) - 0.02f);
    });
    icon("next", [](vec2 p) {
        float d = s::polygon(p, {{-0.7f, -0.6f}, {0.25f, 0.0f}, {-0.7f, 0.6f}}) - 0.03f;
        return s::unite(d, s::box(p, {0.5f, 0.0f}, {0.12f, 0.62f}, 0.04f));
    });
    icon("cone", cone);
    // The same drawing under a second name.
    icon("cones", cone);
    icon("star_empty", [](vec2 p) {
        return s::outline(s::star(p, {0.0f, -0.05f}, 0.82f, 0.35f), 0.07f);
    });
    icon("stars", [](vec2 p) {
        float d = s::star(p, {0.0f, 0.1f}, 0.5f, 0.21f);
        d = s::unite(d, s::star(p, {-0.62f, -0.25f}, 0.36f, 0.15f));
        return s::unite(d, s::star(p, {0.62f, -0.25f}, 0.36f, 0.15f));
    });
    icon("sound", [](vec2 p) {
        float d = speaker(p);
        d = s::unite(d, s::arc(p, {0.05f, 0.0f}, 0.35f, 0.07f, -45.0f, 45.0f));
        return s::unite(d, s::arc(p, {0.05f, 0.0f}, 0.62f, 0.07f, -45.0f, 45.0f));
    });
    icon("sound_off", [](vec2 p) {
        float d = speaker(p);
        d = s::unite(d, s::segment(p, {0.3f, -0.3f}, {0.8f, 0.3f}, 0.08f));
        return s::unite(d, s::segment(p, {0.3f, 0.3f}, {0.8f, -0.3f}, 0.08f));
    });
    icon("music", note);
    // The slash is first cut out of the note at twice its radius (0.08 + 0.08), then drawn at its
    // own, which leaves a clear margin on both sides. Without it the stroke would merge with the
    // note, as both have one colour.
    icon("music_off",
         [](vec2 p) { return s::unite(s::subtract(note(p), slash(p) - 0.08f), slash(p)); });
    icon("map", [](vec2 p) {
        float d = s::polygon(p, {{-0.85f, -0.6f},
                                 {-0.3f, -0.8f},
                                 {0.3f, -0.6f},
                                 {0.85f, -0.8f},
                                 {0.85f, 0.6f},
                                 {0.3f, 0.8f},
                                 {-0.3f, 0.6f},
                                 {-0.85f, 0.8f}});
        // The creases are cut at x = -0.3 and 0.3, where the sheet's outline changes direction, so
        // it reads as folded in three.
        d = s::subtract(d, s::segment(p, {-0.3f, -0.75f}, {-0.3f, 0.6f}, 0.035f));
        return s::subtract(d, s::segment(p, {0.3f, -0.6f}, {0.3f, 0.75f}, 0.035f));
    });
    icon("lock", lock);
    icon("check", [](vec2 p) {
        return s::unite(s::segment(p, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.12f),
                        s::segment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.12f));
    });
    icon("settings", gear_wheel);
    icon("vibrate", phone);
    // Cut and drawn as in music_off.
    icon("vibrate_off",
         [](vec2 p) { return s::unite(s::subtract(phone(p), slash(p) - 0.08f), slash(p)); });
    icon("hand", [](vec2 p) {
        float d = s::box(p, {0.05f, -0.35f}, {0.42f, 0.45f}, 0.2f);
        for (int i = 0; i < 4; ++i) {
            // Fingers stand at x = -0.27, -0.07, 0.13 and 0.33. The half height is 0.425 for the
            // middle two and 0.375 for the outer two, and all of them reach down into the palm.
            const float x = -0.27f + 0.2f * i;
            d = s::unite(d,
                         s::box(p, {x, 0.25f}, {0.08f, 0.45f - 0.05f * std::abs(i - 1.5f)}, 0.08f));
        }
        return s::unite(d, s::segment(p, {-0.35f, -0.3f}, {-0.7f, 0.05f}, 0.1f));
    });
    icon("arrow_right", arrow);
    // The other directions remap the sample point into the right-pointing arrow. For arrow_up the
    // point (0, 0.8) is looked up as (0.8, 0), the tip.
    icon("arrow_left", [](vec2 p) { return arrow({-p.x, p.y}); });
    icon("arrow_up", [](vec2 p) { return arrow({p.y, p.x}); });
    icon("arrow_down", [](vec2 p) { return arrow({-p.y, p.x}); });
    icon("back", [](vec2 p) {
        return s::unite(s::segment(p, {0.2f, 0.55f}, {-0.35f, 0.0f}, 0.13f),
                        s::segment(p, {-0.35f, 0.0f}, {0.2f, -0.55f}, 0.13f));
    });
    // The two pedals differ only in proportions: gas is tall and narrow, brake is wider than high.
    icon("gas_pedal", [](vec2 p) { return pedal(p, {0.42f, 0.85f}); });
    icon("brake_pedal", [](vec2 p) { return pedal(p, {0.7f, 0.6f}); });
    icon("steering_wheel", steering_wheel);
    icon("coin", [](vec2 p) {
        return s::unite(s::outline(s::circle(p, {0.0f, 0.0f}, 0.78f), 0.08f),
                        s::circle(p, {0.0f, 0.0f}, 0.52f));
    });
    icon("more", [](vec2 p) {
        // Starts as a distance far from everything, so the first unite simply takes the first
        // square.
        float d = 1e9f;
        for (float x : {-0.38f, 0.38f}) {
            for (float y : {-0.38f, 0.38f})
                d = s::unite(d, s::box(p, {x, y}, {0.28f, 0.28f}, 0.08f));
        }
        return d;
    });
    icon("shield", [](vec2 p) {
        return s::polygon(p, {{0.0f, 0.85f},
                              {0.7f, 0.6f},
                              {0.6f, -0.2f},
                              {0.0f, -0.85f},
                              {-0.6f, -0.2f},
                              {-0.7f, 0.6f}});
    });
    icon("no_ads", [](vec2 p) {
        // The bar's ends are about 0.71 from the centre, so they land on the ring of radius 0.72.
        return s::unite(s::outline(s::circle(p, {0.0f, 0.0f}, 0.72f), 0.1f),
                        s::segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.1f));
    });
    icon("trophy", [](vec2 p) {
        float d = s::polygon(p, {{-0.5f, 0.75f}, {0.5f, 0.75f}, {0.3f, 0.0f}, {-0.3f, 0.0f}});
        d = s::unite(d, s::circle(p, {0.0f, 0.05f}, 0.3f));
        d = s::unite(d, s::arc(p, {-0.5f, 0.4f}, 0.2f, 0.06f, 90.0f, 270.0f));
        d = s::unite(d, s::arc(p, {0.5f, 0.4f}, 0.2f, 0.06f, -90.0f, 90.0f));
        // The stem spans y = -0.6 to -0.2: its top is inside the bowl's circle and its bottom
        // meets the foot.
        d = s::unite(d, s::box(p, {0.0f, -0.4f}, {0.08f, 0.2f}));
        return s::unite(d, s::box(p, {0.0f, -0.7f}, {0.4f, 0.1f}, 0.04f));
    });
    icon("info", [](vec2 p) {
        float d = s::outline(s::circle(p, {0.0f, 0.0f}, 0.78f), 0.09f);
        d = s::unite(d, s::circle(p, {0.0f, 0.38f}, 0.1f));
        return s::unite(d, s::box(p, {0.0f, -0.15f}, {0.08f, 0.32f}, 0.03f));
    });
    // Kept just short of 1 so that the edge stays inside the picture.
    icon("circle", [](vec2 p) { return s::circle(p, {0.0f, 0.0f}, 0.98f); });
    icon("ring", [](vec2 p) { return s::outline(s::circle(p, {0.0f, 0.0f}, 0.88f), 0.1f); });

    engine::SpriteSheet::add("level_open", false,
                             [](vec2 p, float px) { return gray_tile(p, px, 0.9f); });
    // The padlock is its own picture over the tile, so it can sit over the number.
    engine::SpriteSheet::add("level_locked", false,
                             [](vec2 p, float px) { return gray_tile(p, px, 0.62f); });
    engine::SpriteSheet::add("glow", false, [](vec2 p, float) {
        const float r = glm::length(p);
        // Clamped before squaring: in the corners r reaches about 1.41, and squaring the negative
        // rest would make them glow again. Halfway out the alpha is 0.25.
        const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        return vec4(1.0f, 1.0f, 1.0f, a * a);
    });
    engine::SpriteSheet::add("gradient", false, [](vec2 p, float) {
        // Brightness runs from 0.75 at the bottom through 0.875 in the middle to 1 at the top.
        const float v = 0.75f + 0.25f * (p.y * 0.5f + 0.5f);
        return vec4(v, v, v, 1.0f);
    });
}
