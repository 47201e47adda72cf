#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/text_layout_cache.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "platform/ui/ui_draw_list.hpp"

namespace engine {

class Scene;
class SceneObject;
class Canvas;

// Turns a scene's canvases into triangles: canvases by sort order (ties in scene order),
// inside one the objects in hierarchy order, parents under their children. Per object: a
// ScrollBar's track, its Image (a scroll bar's handle), its RawImage, its TextLabel. A Button tints
// the image on its object: its pressed tint while held, its disabled tint when it cannot be
// clicked. An object turned about Z (a steering wheel) turns with its children about its
// pivot. The primitives are public for overlays drawn outside any scene.
class UiPainter {
public:
    explicit UiPainter(const UiAtlas& atlas) : atlas_(&atlas) {}

    const TextLayoutCache& layouts() const { return layouts_; }
    // Textures that cameras draw into this frame: a RawImage shows them, rows bottom-up as
    // GL leaves them; any other id nothing generates shows a dark screen.
    void set_rendered_textures(const std::vector<std::string>* ids) { rendered_ = ids; }

    // Also starts the painter's frame: texts laid out for the last one and asked for again
    // (here or by an overlay's text()) are not laid out again.
    void paint(const Scene& scene, glm::vec2 screen, UiDrawList& out) const;

    // All in window pixels, origin bottom-left.
    void panel(UiDrawList& out, const UiRect& rect, const glm::vec4& color,
               float radius = 0.0f) const;
    // A sprite of the sheet, filled as asked; an unknown name draws a plain panel.
    void sprite(UiDrawList& out, const UiRect& rect, std::string_view name, const glm::vec4& color,
                float radius = 0.0f, FillMethod fill = FillMethod::none,
                float fill_amount = 1.0f) const;
    // A generated texture (TextureLibrary id) stretched over the rectangle.
    void texture(UiDrawList& out, const UiRect& rect, const std::string& id,
                 const glm::vec4& color) const;
    // `size` in window pixels per em; wrapped and fitted inside `rect`, shrinking no lower
    // than `min_size`. The layout is kept while the same text is drawn alike each frame.
    void text(UiDrawList& out, const UiRect& rect, std::string_view text, float size,
              const glm::vec4& color, TextAlign align = TextAlign::center, bool bold = false,
              float min_size = 0.0f) const;

    // The colour a Button on `object` gives the image there (white without one).
    static glm::vec4 button_tint(const SceneObject& object);
    // An icon keeps its square: the largest centred square inside `rect`.
    static UiRect fit_square(const UiRect& rect);

private:
    bool rendered(const std::string& id) const;
    // `turned`: an ancestor turns what this object draws.
    void paint_object(const SceneObject& o, const UiRect& canvas, float scale, bool turned,
                      UiDrawList& out) const;
    void fan(UiDrawList& out, const std::string& texture, const UiRect& rect,
             const glm::vec2& uv_min, const glm::vec2& uv_max, const glm::vec4& color, float radius,
             FillMethod fill, float amount) const;

    mutable std::vector<const Canvas*> canvases_;  // scratch of paint()
    mutable glm::vec2 screen_{0.0f};               // of the paint() under way
    mutable TextLayoutCache layouts_;
    const std::vector<std::string>* rendered_ = nullptr;
    const UiAtlas* atlas_;
};

}  // namespace engine
