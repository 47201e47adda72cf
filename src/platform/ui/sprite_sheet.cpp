/*
 * Keeps a process-wide table of named painters and runs one over a pixel grid when a picture is
 * asked for. The table is made on first use and fills itself with the engine's sprites before a
 * caller sees it, so a game's additions come after them. A distance function becomes a painter
 * through ink(), and SpriteSheet's functions reach the table through sheet().
 */
#include "platform/ui/sprite_sheet.hpp"

#include <cmath>
#include <deque>

#include "platform/ui/sprite_sdf.hpp"

namespace engine {

namespace {

using glm::vec2;
using glm::vec4;
namespace s = sdf;

// Wraps a distance function as white whose alpha is the edge coverage: 0.5 on the edge itself, 1
// from half a pixel inside, 0 from half a pixel outside.
SpritePainter ink(SpriteShape shape) {
    return [shape = std::move(shape)](vec2 p, float px) {
        return vec4(1.0f, 1.0f, 1.0f, s::coverage(shape(p), px));
    };
}

float chevron(vec2 p, float dir) {
    // An upward chevron (dir 1) or a downward one (-1) inside a ring.
    const vec2 q{p.x, p.y * dir};
    // The ring is the same either way up, so it takes p; only the strokes need the flipped q.
    float d = s::outline(s::circle(p, {0.0f, 0.0f}, 0.8f), 0.08f);
    d = s::unite(d, s::segment(q, {-0.35f, -0.15f}, {0.0f, 0.25f}, 0.1f));
    return s::unite(d, s::segment(q, {0.35f, -0.15f}, {0.0f, 0.25f}, 0.1f));
}

struct Entry {
    std::string name;
    bool keep_aspect;
    SpritePainter painter;
};

struct Sheet;
void add_engine_sprites(Sheet& sheet);

// A deque, so that an entry (and the name views into it) stays put as others are added.
struct Sheet {
    std::deque<Entry> entries;
    std::vector<std::string_view> names;

    // Passes itself on because sheet()'s static is still being constructed here, and entering that
    // function again would be undefined behaviour.
    Sheet() { add_engine_sprites(*this); }

    Entry* find(std::string_view name) {
        for (Entry& e : entries) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
    void add(std::string name, bool keep_aspect, SpritePainter painter) {
        // A known name keeps its entry and its string, so the view in `names` stays good and the
        // name is not listed twice.
        if (Entry* e = find(name)) {
            e->keep_aspect = keep_aspect;
            e->painter = std::move(painter);
            return;
        }
        entries.push_back({std::move(name), keep_aspect, std::move(painter)});
        // The view has to be of the stored string; the parameter has been moved from.
        names.push_back(entries.back().name);
    }
};

void add_engine_sprites(Sheet& sheet) {
    auto icon = [&sheet](std::string name, SpriteShape shape) {
        sheet.add(std::move(name), true, ink(std::move(shape)));
    };
    icon("video", [](vec2 p) {
        float d = s::box(p, {-0.2f, 0.0f}, {0.55f, 0.42f}, 0.12f);
        d = s::unite(d, s::polygon(p, {{0.3f, 0.0f}, {0.85f, -0.4f}, {0.85f, 0.4f}}));
        // Cuts a triangle out of the body, so whatever lies behind the icon shows through there.
        return s::subtract(d, s::polygon(p, {{-0.38f, -0.2f}, {-0.05f, 0.0f}, {-0.38f, 0.2f}}));
    });
    icon("star", [](vec2 p) { return s::star(p, {0.0f, -0.05f}, 0.9f, 0.38f) - 0.03f; });
    icon("close", [](vec2 p) {
        return s::unite(s::segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.12f),
                        s::segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.12f));
    });
    icon("gear_forward", [](vec2 p) { return chevron(p, 1.0f); });
    icon("gear_reverse", [](vec2 p) { return chevron(p, -1.0f); });
    icon("gear_lamp", [](vec2 p) { return s::circle(p, {0.0f, 0.0f}, 0.9f); });
    sheet.add("lever_knob", false, [](vec2 p, float px) {
        const float d = s::box(p, {0.0f, 0.0f}, {0.96f, 0.96f}, 0.35f);
        // A darker band across the middle, 0.2 high in a square 2 high.
        const float grip = std::abs(p.y) < 0.1f ? 0.7f : 1.0f;
        return vec4(grip, grip, grip, s::coverage(d, px));
    });
}

Sheet& sheet() {
    static Sheet all;
    return all;
}

}  // namespace

void SpriteSheet::add(std::string name, bool keep_aspect, SpritePainter painter) {
    sheet().add(std::move(name), keep_aspect, std::move(painter));
}

void SpriteSheet::add_icon(std::string name, SpriteShape shape) {
    add(std::move(name), true, ink(std::move(shape)));
}

const std::vector<std::string_view>& SpriteSheet::names() {
    return sheet().names;
}

bool SpriteSheet::has(std::string_view name) {
    return sheet().find(name) != nullptr;
}

bool SpriteSheet::keeps_aspect(std::string_view name) {
    const Entry* e = sheet().find(name);
    return e != nullptr && e->keep_aspect;
}

TextureImage SpriteSheet::paint(std::string_view name, int size) {
    const Entry* e = sheet().find(name);
    if (e == nullptr || size <= 0) return {};
    TextureImage img(size, size);
    // The square is 2 units wide, so at 128 pixels px is 0.015625 and the top-left pixel is
    // sampled at its centre, (-0.9921875, 0.9921875).
    const float px = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows run from the top; the shapes have y up.
            const vec2 p{-1.0f + (x + 0.5f) * px, 1.0f - (y + 0.5f) * px};
            img.set(x, y, e->painter(p, px));
        }
    }
    return img;
}

}  // namespace engine
