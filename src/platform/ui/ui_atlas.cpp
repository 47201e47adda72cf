/*
 * Lays out one texture for the UI, a white block and the sprites in padded cells with the two font
 * faces below, and queues the texel rectangles to be copied into it. build() fixes the positions
 * and queues the white block and the font bitmaps; a sprite is painted when sprite() is first
 * asked for it. take_changes() adds newly painted glyphs and hands the queue over. Changes have to
 * be applied in order, since glyphs land inside a font bitmap queued earlier. The const functions
 * alter the queue too.
 */
#include "platform/ui/ui_atlas.hpp"

#include <algorithm>
#include <future>
#include <utility>
#include <vector>

#include "platform/base/background_launch.hpp"
#include "platform/base/log.hpp"
#include "platform/ui/sprite_sheet.hpp"

namespace engine {

namespace {

constexpr int pad = 2;
// Sixteen cells a row: the sprite sheet fills its rows with hardly a gap and the two font
// bitmaps fit side by side under them, 13 % less texture than rows 2,048 texels wide.
constexpr int cells_per_row = 16;
// 16 * (128 + 2 * 2) = 2,112 texels.
constexpr int atlas_width = cells_per_row * (SpriteSheet::cell + 2 * pad);
static_assert(2 * FontFace::bitmap_size <= atlas_width);

}  // namespace

void UiAtlas::build(const std::string& regular_font, const std::string& bold_font, Log* log) {
    std::vector<std::string> errors;
    build(regular_font, bold_font, errors);
    if (log != nullptr) {
        for (const auto& e : errors) log->error(e);
    }
}

void UiAtlas::build(const std::string& regular_font, const std::string& bold_font,
                    std::vector<std::string>& errors) {
    const auto& names = SpriteSheet::names();
    // The two faces pack side by side.
    auto load_face = [](const std::string& path) {
        // Uses only its own face and error string, so two loads can run at once; a null face marks
        // a failure.
        auto face = std::make_unique<FontFace>();
        std::string error;
        if (!face->load(path, error)) return std::make_pair(std::unique_ptr<FontFace>(), error);
        return std::make_pair(std::move(face), std::string());
    };
    auto bold = std::async(background_launch, load_face, bold_font);
    auto regular = load_face(regular_font);
    std::pair<std::unique_ptr<FontFace>, std::string> loaded[2] = {std::move(regular), bold.get()};
    int face_height = 0;
    for (int i = 0; i < 2; ++i) {
        faces_[i] = std::move(loaded[i].first);
        if (faces_[i]) {
            face_height = std::max(face_height, faces_[i]->rows());
        } else {
            // A face that fails is reported and left null, and the build goes on without it.
            errors.push_back("UI text: " + loaded[i].second);
        }
    }

    const int cell = SpriteSheet::cell + 2 * pad;
    const int per_row = cells_per_row;
    // One cell more than there are names, for the white block, rounded up to whole rows: 7 sprites
    // take one row, 16 take two.
    const int sprite_rows = (static_cast<int>(names.size()) + 1 + per_row - 1) / per_row;
    size_ = {atlas_width, sprite_rows * cell + face_height};
    const glm::vec2 texel(1.0f / size_.x, 1.0f / size_.y);

    changes_.clear();
    // Slot 0 holds the white block; sampling its middle never reaches the transparent edge.
    Change white{
        {0, 0, cell, cell},
        std::vector<std::uint8_t>(static_cast<std::size_t>(cell) * cell * bytes_per_texel)};
    for (int y = pad; y < cell - pad; ++y) {
        std::fill_n(&white.texels[(static_cast<std::size_t>(y) * cell + pad) * bytes_per_texel],
                    (cell - 2 * pad) * bytes_per_texel, std::uint8_t{255});
    }
    changes_.push_back(std::move(white));
    const glm::vec2 mid(cell * 0.5f);
    // Texels 65 to 67 of the 132 in the cell, well inside the white, which runs from 2 to 130.
    white_ = {(mid - 1.0f) * texel, (mid + 1.0f) * texel};

    sprites_.clear();
    const int size = SpriteSheet::cell;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first sprite takes slot 1: its texels start at x = 132 + 2 = 134, and its region
        // runs from 134.5 to 261.5 before the division by the atlas width.
        const int slot = static_cast<int>(i) + 1;
        const int x = (slot % per_row) * cell + pad;
        const int y = (slot / per_row) * cell + pad;
        Slot s;
        // Half a texel in, so filtering never blends in a neighbour.
        s.region = {(glm::vec2(x, y) + 0.5f) * texel,
                    (glm::vec2(x + size, y + size) - 0.5f) * texel};
        s.texels = {x, y, size, size};
        s.name = names[i];
        sprites_[std::string(names[i])] = s;
    }

    const int face_y = sprite_rows * cell;
    for (int i = 0; i < 2; ++i) {
        if (!faces_[i]) continue;
        // Both faces get the taller one's rows, the height the atlas set aside for them.
        faces_[i]->extend_to(face_height);
        const FontFace::Bitmap& bitmap = faces_[i]->bitmap();
        const int x = i * FontFace::bitmap_size;
        face_origin_[i] = glm::vec2(x, face_y);
        Change glyphs{{x, face_y, bitmap.width, bitmap.height},
                      std::vector<std::uint8_t>(bitmap.alpha.size() * bytes_per_texel)};
        for (std::size_t k = 0; k < bitmap.alpha.size(); ++k) {
            // Two bytes a texel, brightness then alpha: a glyph is white, and its shape is in the
            // alpha.
            glyphs.texels[k * 2] = 255;
            glyphs.texels[k * 2 + 1] = bitmap.alpha[k];
        }
        faces_[i]->release_bitmap();
        // Tests the copied height, because `bitmap` refers to what the face has just released.
        if (glyphs.at.height > 0) changes_.push_back(std::move(glyphs));
    }
}

const UiAtlas::Region* UiAtlas::sprite(std::string_view name) const {
    // Holds the names known at build(); one added to the sheet later gives null.
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    Slot& s = it->second;
    if (!s.painted) {
        // The mark keeps a sprite from being queued twice. Its region can be used at once, but the
        // picture is in the texture only after the queued change has been applied.
        s.painted = true;
        const TextureImage painted = SpriteSheet::paint(s.name, s.texels.width);
        Change c{s.texels, std::vector<std::uint8_t>(painted.rgba.size() / 4 * bytes_per_texel)};
        for (std::size_t k = 0; k * 4 < painted.rgba.size(); ++k) {
            // Red serves as the brightness and green and blue are dropped, so a sprite can only be
            // a shade of grey for a colour to tint.
            c.texels[k * 2] = painted.rgba[k * 4];
            c.texels[k * 2 + 1] = painted.rgba[k * 4 + 3];
        }
        changes_.push_back(std::move(c));
    }
    return &s.region;
}

void UiAtlas::paint_all() const {
    for (std::string_view name : SpriteSheet::names()) sprite(name);
}

std::vector<UiAtlas::Change> UiAtlas::take_changes() const {
    for (int i = 0; i < 2; ++i) {
        if (!faces_[i] || faces_[i]->unpainted() == 0) continue;
        const glm::ivec2 origin(face_origin_[i]);
        for (const FontFace::Painted& p : faces_[i]->paint_placed()) {
            // A glyph's place is relative to its face's bitmap, so the face's origin is added. The
            // fill of 255 supplies the brightness, and the loop then overwrites the alpha.
            Change c{{origin.x + p.x, origin.y + p.y, p.width, p.height},
                     std::vector<std::uint8_t>(p.alpha.size() * bytes_per_texel, 255)};
            for (std::size_t k = 0; k < p.alpha.size(); ++k) c.texels[k * 2 + 1] = p.alpha[k];
            changes_.push_back(std::move(c));
        }
    }
    std::vector<Change> out;
    // Leaves the queue empty, so a change is given out once.
    out.swap(changes_);
    return out;
}

const FontFace* UiAtlas::face(bool bold) const {
    const FontFace* f = faces_[bold ? 1 : 0].get();
    // One loaded face stands in for both weights; null comes back only when neither loaded.
    if (f == nullptr) f = faces_[bold ? 0 : 1].get();
    return f;
}

glm::vec2 UiAtlas::glyph_uv(bool bold, glm::vec2 bitmap_texel) const {
    int i = bold ? 1 : 0;
    // The same fallback as in face(), so the origin belongs to the face that placed the glyph.
    if (!faces_[i]) i = 1 - i;
    return (face_origin_[i] + bitmap_texel) / glm::vec2(size_);
}

}  // namespace engine
