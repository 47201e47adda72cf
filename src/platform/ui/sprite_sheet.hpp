#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/image/texture_image.hpp"

namespace engine {

// A sprite's colour at a point of the -1..1 square (y up), given the size of a pixel there.
using SpritePainter = std::function<glm::vec4(glm::vec2 p, float px)>;
// A signed distance to a shape in that square (sprite_sdf.hpp): negative inside.
using SpriteShape = std::function<float(glm::vec2 p)>;

// The UI's pictures, painted in code: white shapes on transparent, which an Image's colour
// tints. Icons keep their square shape inside any rectangle; the rest stretch to fill it.
// Any name the sheet lacks ("panel", "button", "") is a plain rectangle.
//
// The sheet paints the engine's own: close, star and video (the simulated adverts), and
// gear_forward, gear_reverse, gear_lamp and lever_knob (the gear widget). A game adds its
// pictures before anything draws: the UI atlas lays out every sprite when it is built. They
// stay until the process ends.
class SpriteSheet {
public:
    static constexpr int cell = 128;

    // A name added again gets the new painter in its old place.
    static void add(std::string name, bool keep_aspect, SpritePainter painter);
    // An icon: white wherever `shape` is inside, its edges smoothed.
    static void add_icon(std::string name, SpriteShape shape);

    // In the order added, the engine's first.
    static const std::vector<std::string_view>& names();
    static bool has(std::string_view name);
    static bool keeps_aspect(std::string_view name);
    // The sprite at `size` x `size` pixels; an empty image for a name the sheet lacks.
    static TextureImage paint(std::string_view name, int size = cell);
};

}  // namespace engine
