#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/image/texture_image.hpp"
#include "platform/ui/font_face.hpp"

namespace engine {

class Log;

// Everything the UI draws from, in one picture so a whole canvas is one draw: a white block
// for plain panels, every sprite of the SpriteSheet and the glyphs of the regular and bold
// faces. Texture coordinates have v = 0 at the picture's top row.
//
// Each sprite has its place from the start but is painted the first time it is asked for:
// a start-up screen shows a handful, and painting all of them would hold up its first
// frame. Whoever keeps a copy of the picture (the GL texture) takes the changed places
// with take_changes(); after build() they are the white block and the glyphs.
class UiAtlas {
public:
    struct Region {
        glm::vec2 uv_min{0.0f};
        glm::vec2 uv_max{0.0f};
    };
    // A rectangle of the picture in texels, rows from the top.
    struct Texels {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Lays the sprites out and packs both faces. A face that cannot be read gives one error
    // line and its text is not drawn; nothing else depends on it.
    void build(const std::string& regular_font, const std::string& bold_font, Log* log);
    // The same for another thread: the error lines are handed back instead of logged.
    void build(const std::string& regular_font, const std::string& bold_font,
               std::vector<std::string>& errors);
    bool built() const { return !image_.empty(); }

    const TextureImage& image() const { return image_; }
    const Region& white() const { return white_; }
    // nullptr for a name the sheet does not paint. Paints the sprite if it is the first ask.
    const Region* sprite(std::string_view name) const;
    // Every sprite at once, for a picture of them all.
    void paint_all() const;
    // The places painted since the last call.
    std::vector<Texels> take_changes() const;
    // For the owner of the copy once it has taken the glyphs: their rows (most of the
    // picture) leave it, and image() is the sprite rows from then on. Sprites still paint.
    void drop_glyph_rows() const;
    // The size of the whole picture in texels, glyph rows included.
    glm::ivec2 size() const { return size_; }
    // nullptr when that face did not load.
    const FontFace* face(bool bold) const;
    // Texture coordinates of a texel position inside a face's bitmap.
    glm::vec2 glyph_uv(bool bold, glm::vec2 bitmap_texel) const;

private:
    struct Slot {
        Region region;
        Texels texels;
        std::string_view name;
        bool painted = false;
    };

    // The sprites are a cache of the sheet: painting one changes no observable state but
    // the picture, so it happens behind const.
    mutable TextureImage image_;
    Region white_;
    mutable std::map<std::string, Slot, std::less<>> sprites_;
    mutable std::vector<Texels> changes_;
    glm::ivec2 size_{0};
    int sprite_rows_height_ = 0;
    std::unique_ptr<FontFace> faces_[2];
    glm::vec2 face_origin_[2]{};
};

}  // namespace engine
