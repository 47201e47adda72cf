#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/font_face.hpp"

namespace engine {

class Log;

// Everything the UI draws from, in one picture so a whole canvas is one draw: a white block
// for plain panels, every sprite of the SpriteSheet and the glyphs of the regular and bold
// faces. Texture coordinates have v = 0 at the picture's top row.
//
// Every texel is grey and a coverage (the sprites are grey shapes that an Image's colour
// tints; glyphs are white), so the picture is two bytes a texel: grey, then alpha. The
// atlas keeps no copy of it: whoever holds the picture (the GL texture) takes the places
// painted since it last looked with take_changes(), pixels and all.
//
// Each sprite has its place from the start but is painted the first time it is asked for:
// a start-up screen shows a handful, and painting all of them would hold up its first
// frame. After build() the changes are the white block and the glyphs; a glyph a text
// places later (a letter beyond ASCII) is painted by the next take_changes().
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
    static constexpr int bytes_per_texel = 2;  // grey, alpha
    // A painted place and its texels, row by row.
    struct Change {
        Texels at;
        std::vector<std::uint8_t> texels;
    };

    // Lays the sprites out and packs both faces. A face that cannot be read gives one error
    // line and its text is not drawn; nothing else depends on it.
    void build(const std::string& regular_font, const std::string& bold_font, Log* log);
    // The same for another thread: the error lines are handed back instead of logged.
    void build(const std::string& regular_font, const std::string& bold_font,
               std::vector<std::string>& errors);
    bool built() const { return size_.x > 0; }

    const Region& white() const { return white_; }
    // nullptr for a name the sheet does not paint. Paints the sprite if it is the first ask.
    const Region* sprite(std::string_view name) const;
    // Every sprite at once, for a picture of them all.
    void paint_all() const;
    // The places painted since the last call, with their texels (glyphs placed since then
    // are painted now); the atlas lets go of them.
    std::vector<Change> take_changes() const;
    // The size of the whole picture in texels.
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
    Region white_;
    mutable std::map<std::string, Slot, std::less<>> sprites_;
    mutable std::vector<Change> changes_;
    glm::ivec2 size_{0};
    std::unique_ptr<FontFace> faces_[2];
    glm::vec2 face_origin_[2]{};
};

}  // namespace engine
