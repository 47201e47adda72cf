#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture_image.hpp"
#include "platform/ui/font_face.hpp"

namespace engine {

class Log;

// Everything the UI draws from, in one picture so a whole canvas is one draw: a white block
// for plain panels, every sprite of the SpriteSheet and the glyphs of the regular and bold
// faces. Texture coordinates have v = 0 at the picture's top row.
class UiAtlas {
public:
    struct Region {
        glm::vec2 uv_min{0.0f};
        glm::vec2 uv_max{0.0f};
    };

    // Paints the sprites and packs both faces. A face that cannot be read gives one error
    // line and its text is not drawn; nothing else depends on it.
    void build(const std::string& regular_font, const std::string& bold_font, Log* log);
    // The same for another thread: the error lines are handed back instead of logged.
    void build(const std::string& regular_font, const std::string& bold_font,
               std::vector<std::string>& errors);
    bool built() const { return !image_.empty(); }

    const TextureImage& image() const { return image_; }
    const Region& white() const { return white_; }
    // nullptr for a name the sheet does not paint.
    const Region* sprite(std::string_view name) const;
    // nullptr when that face did not load.
    const FontFace* face(bool bold) const;
    // Texture coordinates of a texel position inside a face's bitmap.
    glm::vec2 glyph_uv(bool bold, glm::vec2 bitmap_texel) const;

private:
    TextureImage image_;
    Region white_;
    std::map<std::string, Region, std::less<>> sprites_;
    std::unique_ptr<FontFace> faces_[2];
    glm::vec2 face_origin_[2]{};
};

}  // namespace engine
