/*
 * Walks a scene's enabled canvases and turns their objects into fans of triangles in a draw list.
 * paint() sets up the state of the frame, orders the canvases and hands each root to
 * paint_object(), which recurses through the children. Rectangles are resolved in canvas units and
 * scaled to window pixels before anything is drawn. Panels, sprites and textures go through fan(),
 * while text() builds its own quads from cached layouts. Clips, covers and turns act on the draw
 * list itself, so their order relative to the drawing calls matters.
 */
#include "platform/ui/ui_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/image/texture_library.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/scene_view.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/sprite_sheet.hpp"
#include "platform/ui/ui_fill.hpp"

namespace engine {

namespace {

// The texture id under which the draw list files atlas triangles. Being one std::string object, it
// is passed on by reference without building a string per call.
const std::string atlas_texture;

// A RawImage whose texture nothing generates (a camera's target) shows as a dark screen.
constexpr glm::vec4 blank_screen{0.1f, 0.12f, 0.15f, 0.85f};

bool known_texture(const std::string& id) {
    const auto& ids = TextureLibrary::ids();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Canvas units to window pixels, about the origin: at scale 0.5, (100, 40)-(300, 80) becomes (50,
// 20)-(150, 40).
UiRect scaled(const UiRect& r, float s) {
    return {r.min * s, r.max * s};
}

}  // namespace

// The list belongs to the caller and is read during paint(), so it must stay alive until then.
// Without a list no id counts as rendered.
bool UiPainter::rendered(const std::string& id) const {
    return rendered_ != nullptr && !id.empty() &&
           std::find(rendered_->begin(), rendered_->end(), id) != rendered_->end();
}

// White leaves a colour unchanged when multiplied in. Being not interactable is tested first, so
// it wins over a press still held.
glm::vec4 UiPainter::button_tint(const SceneObject& object) {
    const auto* b = object.get_component<Button>();
    if (b == nullptr || !b->enabled()) return glm::vec4(1.0f);
    if (!b->interactable) return b->disabled_tint;
    if (b->pressed) return b->pressed_tint;
    return glm::vec4(1.0f);
}

// A rectangle (0, 0)-(100, 40) has side 40 and centre (50, 20), which gives (30, 0)-(70, 40).
UiRect UiPainter::fit_square(const UiRect& rect) {
    const glm::vec2 s = rect.size();
    const float side = std::min(s.x, s.y);
    const glm::vec2 c = rect.center();
    return {c - side * 0.5f, c + side * 0.5f};
}

void UiPainter::fan(UiDrawList& out, const std::string& texture, const UiRect& rect,
                    const glm::vec2& uv_min, const glm::vec2& uv_max, const glm::vec4& color,
                    float radius, FillMethod fill, float amount) const {
    if (color.a <= 0.0f) return;
    const glm::vec2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const UiFan unit = UiFill::fan(fill, amount);
    // Fewer than three points make no triangle; a fill amount of 0 ends here with an empty fan.
    if (unit.size() < 3) return;
    const glm::vec2 half = size * 0.5f;
    // A larger radius would make the corner arcs overlap: 30 asked for on a 100x20 rectangle
    // becomes 10, which rounds the short ends fully.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    std::array<UiVertex, UiFan::capacity> verts;
    std::size_t count = 0;
    // Position and texture coordinate come from the same unit point, so a partial fill crops the
    // picture instead of squeezing it.
    for (const glm::vec2& u : unit) {
        UiVertex v;
        v.position = rect.min + u * size;
        // Texture rows run from the top while the unit square has y up.
        v.uv = {glm::mix(uv_min.x, uv_max.x, u.x), glm::mix(uv_max.y, uv_min.y, u.y)};
        v.color = color;
        // Measured from the centre of the full rectangle, not of the filled part, so the rounding
        // stays at the rectangle's own corners.
        v.local = v.position - rect.center();
        v.half_size = half;
        v.radius = r;
        verts[count++] = v;
    }
    out.add_fan(texture, std::span<const UiVertex>(verts.data(), count));
}

void UiPainter::panel(UiDrawList& out, const UiRect& rect, const glm::vec4& color,
                      float radius) const {
    const auto& w = atlas_->white();
    fan(out, atlas_texture, rect, w.uv_min, w.uv_max, color, radius, FillMethod::none, 1.0f);
}

void UiPainter::sprite(UiDrawList& out, const UiRect& rect, std::string_view name,
                       const glm::vec4& color, float radius, FillMethod fill,
                       float fill_amount) const {
    const UiAtlas::Region* region = atlas_->sprite(name);
    // The white block multiplies to the plain colour, so an unknown name still shows as a panel.
    if (region == nullptr) region = &atlas_->white();
    const UiRect r = SpriteSheet::keeps_aspect(name) ? fit_square(rect) : rect;
    fan(out, atlas_texture, r, region->uv_min, region->uv_max, color, radius, fill, fill_amount);
}

void UiPainter::texture(UiDrawList& out, const UiRect& rect, const std::string& id,
                        const glm::vec4& color) const {
    fan(out, id, rect, {0.0f, 0.0f}, {1.0f, 1.0f}, color, 0.0f, FillMethod::none, 1.0f);
}

void UiPainter::text(UiDrawList& out, const UiRect& rect, std::string_view text, float size,
                     const glm::vec4& color, TextAlign align, bool bold, float min_size) const {
    const FontFace* face = atlas_->face(bold);
    if (face == nullptr || color.a <= 0.0f) return;
    const TextBlock& block = layouts_.lay_out(*face, text, size, align, rect, min_size);
    std::array<UiVertex, 4> quad;
    for (const PlacedGlyph& g : block.glyphs) {
        const glm::vec2 uv0 = atlas_->glyph_uv(bold, g.bitmap_min);
        const glm::vec2 uv1 = atlas_->glyph_uv(bold, g.bitmap_max);
        const glm::vec2 corners[4] = {
            g.rect.min, {g.rect.max.x, g.rect.min.y}, g.rect.max, {g.rect.min.x, g.rect.max.y}};
        // Corners run counter-clockwise from the bottom left. Bitmap rows run downwards, so the
        // bottom corners take the larger v, uv1.y.
        const glm::vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
        for (int i = 0; i < 4; ++i) {
            quad[i].position = corners[i];
            quad[i].uv = uvs[i];
            quad[i].color = color;
            // With no radius there is nothing to round, so local and half_size can stay at their
            // defaults.
            quad[i].radius = 0.0f;
        }
        out.add_fan(atlas_texture, quad);
    }
}

// Draws one object, then its children over it. An inactive object returns before any clip is
// pushed, which keeps pushes and pops paired.
void UiPainter::paint_object(const SceneObject& o, const UiRect& canvas, float scale, bool turned,
                             UiDrawList& out) const {
    if (!o.active_in_hierarchy()) return;
    // Marks where this object's vertices start, for the rotation at the end.
    const std::size_t first_vertex = out.vertices().size();
    const float turn = o.transform().local_euler_angles().z;
    // Needs a RectTransform because the pivot comes from it. With nested turns the child is
    // rotated first, then again with its parent as the recursion unwinds.
    const bool turns = std::abs(turn) > 1e-3f && o.get_component<RectTransform>() != nullptr;
    // Once set, this holds for the whole subtree and rules out cover(), which would drop vertices
    // that a pending rotate_since() counts from.
    turned = turned || turns;
    glm::vec2 pivot{0.0f};
    bool clips = false;
    if (const auto* rt = o.get_component<RectTransform>()) {
        const UiRect rect = scaled(rt->canvas_rect(canvas), scale);
        // Pushed before the object draws anything, so the mask clips its own graphics as well as
        // its children.
        if (const auto* mask = o.get_component<RectMask>(); mask != nullptr && mask->enabled()) {
            clips = true;
            out.push_clip(rect.min, rect.max);
        }
        // The pivot is a fraction of the rectangle: (0.5, 0.5) on (100, 100)-(300, 200) gives
        // (200, 150).
        pivot = rect.min + rect.size() * rt->placement(RectTransform::is_upright(canvas)).pivot;
        const glm::vec4 tint = button_tint(o);
        const auto* bar = o.get_component<ScrollBar>();
        if (bar != nullptr && bar->enabled())
            panel(out, rect, bar->track_color, rect.size().x * 0.5f);
        if (const auto* image = o.get_component<Image>(); image != nullptr && image->enabled()) {
            const UiRect where = bar != nullptr && bar->enabled() ? bar->handle_rect(rect) : rect;
            const glm::vec4 color = image->color * tint;
            // A plain opaque panel over the whole window (a menu's backdrop) hides all that
            // was drawn before it; its rounding would only show the corners of the window.
            const bool covers =
                !turned && color.a >= 1.0f && atlas_->sprite(image->sprite) == nullptr &&
                image->fill_method == FillMethod::none && where.min.x <= 0.0f &&
                where.min.y <= 0.0f && where.max.x >= screen_.x && where.max.y >= screen_.y;
            if (covers) {
                // Must come before the panel, which it would otherwise drop too.
                out.cover();
                panel(out, where, color);
            } else {
                sprite(out, where, image->sprite, color, image->corner_radius * scale,
                       image->fill_method, image->fill_amount);
            }
        }
        if (const auto* raw = o.get_component<RawImage>(); raw != nullptr && raw->enabled()) {
            if (rendered(raw->texture)) {
                // The border is a larger panel drawn first, so the picture leaves only its rim
                // visible: a border of 4 at scale 1.5 shows 6 pixels on each side.
                if (raw->border > 0.0f) {
                    const float b = raw->border * scale;
                    panel(out, {rect.min - glm::vec2(b), rect.max + glm::vec2(b)},
                          raw->border_color * tint, b);
                }
                // Passing v from 1 to 0 cancels the flip in fan(), so the bottom edge reads v = 0,
                // the first row of a bottom-up picture. Mirroring swaps u the same way.
                const float left = raw->mirrored ? 1.0f : 0.0f;
                fan(out, raw->texture, rect, {left, 1.0f}, {1.0f - left, 0.0f}, raw->color * tint,
                    0.0f, FillMethod::none, 1.0f);
            } else if (raw->texture.empty() || !known_texture(raw->texture)) {
                panel(out, rect, blank_screen * raw->color);
            } else {
                texture(out, rect, raw->texture, raw->color * tint);
            }
        }
        if (const auto* view = o.get_component<SceneView>(); view != nullptr && view->enabled()) {
            // The camera's picture can fill another object's rectangle; without a frame it fills
            // this one's.
            const RectTransform* frame = view->frame.get();
            out.add_view(view->camera.get(),
                         frame != nullptr ? scaled(frame->canvas_rect(canvas), scale) : rect);
        }
        if (const auto* label = o.get_component<TextLabel>();
            label != nullptr && label->enabled()) {
            text(out, rect, label->text, TextLabel::drawn_size(label->font_size, scale),
                 label->color, label->align, label->bold, TextLabel::min_pixels);
        }
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        const SceneObject* child = o.child(i);
        // A canvas inside another draws in its own turn.
        if (child->get_component<Canvas>() != nullptr) continue;
        paint_object(*child, canvas, scale, turned, out);
    }
    // Popped only after the children, so that the clip holds for them too.
    if (clips) out.pop_clip();
    // A turned object (a steering wheel) turns what it and its children drew.
    if (turns) out.rotate_since(first_vertex, pivot, turn);
}

void UiPainter::paint(const Scene& scene, glm::vec2 screen, UiDrawList& out) const {
    // Must run before any text of the frame is laid out.
    layouts_.next_frame();
    // paint_object() compares against this to tell whether a panel covers the window.
    screen_ = screen;
    // Kept between frames, and sorted in place: a frame allocates nothing here.
    std::vector<const Canvas*>& canvases = canvases_;
    canvases.clear();
    scene.for_each_component<Canvas>([&canvases](const Canvas& c) {
        if (!c.enabled()) return;
        // Steps back only past strictly higher orders, so ties keep scene order: a second 0 added
        // to 0, 5 gives 0, 0, 5.
        auto at = canvases.end();
        while (at != canvases.begin() && (*(at - 1))->sort_order > c.sort_order) --at;
        canvases.insert(at, &c);
    });
    for (const Canvas* c : canvases) {
        const float scale = c->scale_for_screen(screen);
        const UiRect canvas{{0.0f, 0.0f}, c->size_for_screen(screen)};
        paint_object(c->object(), canvas, scale, false, out);
    }
}

}  // namespace engine
