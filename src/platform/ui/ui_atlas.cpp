#include "platform/ui/ui_atlas.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <utility>
#include <vector>

#include "platform/app/log.hpp"
#include "platform/ui/sprite_sheet.hpp"

namespace engine {

namespace {

constexpr int atlas_width = 2048;
constexpr int pad = 2;

void blit(TextureImage& dst, const TextureImage& src, int x, int y, int rows) {
    for (int r = 0; r < rows; ++r) {
        std::memcpy(&dst.rgba[(static_cast<std::size_t>(y + r) * dst.width + x) * 4],
                    &src.rgba[static_cast<std::size_t>(r) * src.width * 4],
                    static_cast<std::size_t>(src.width) * 4);
    }
}

// Rows of a face's bitmap that hold glyphs; the packer fills from the top.
int used_rows(const TextureImage& img) {
    for (int y = img.height - 1; y >= 0; --y) {
        const std::uint8_t* row = &img.rgba[static_cast<std::size_t>(y) * img.width * 4];
        for (int x = 0; x < img.width; ++x) {
            if (row[x * 4 + 3] != 0) return std::min(img.height, y + 1 + pad);
        }
    }
    return 0;
}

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
        auto face = std::make_unique<FontFace>();
        std::string error;
        if (!face->load(path, error)) return std::make_pair(std::unique_ptr<FontFace>(), error);
        return std::make_pair(std::move(face), std::string());
    };
    auto bold = std::async(std::launch::async, load_face, bold_font);
    auto regular = load_face(regular_font);
    std::pair<std::unique_ptr<FontFace>, std::string> loaded[2] = {std::move(regular), bold.get()};
    int face_rows[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        faces_[i] = std::move(loaded[i].first);
        if (faces_[i]) {
            face_rows[i] = used_rows(faces_[i]->bitmap());
        } else {
            errors.push_back("UI text: " + loaded[i].second);
        }
    }

    const int cell = SpriteSheet::cell + 2 * pad;
    const int per_row = atlas_width / cell;
    const int sprite_rows = (static_cast<int>(names.size()) + 1 + per_row - 1) / per_row;
    const int face_height = std::max(face_rows[0], face_rows[1]);
    image_ = TextureImage(atlas_width, sprite_rows * cell + face_height);
    size_ = {image_.width, image_.height};
    sprite_rows_height_ = sprite_rows * cell;
    const glm::vec2 texel(1.0f / image_.width, 1.0f / image_.height);

    // Slot 0 holds the white block; sampling its middle never reaches the transparent edge.
    for (int y = pad; y < cell - pad; ++y) {
        for (int x = pad; x < cell - pad; ++x) image_.set(x, y, glm::vec4(1.0f));
    }
    const glm::vec2 mid(cell * 0.5f);
    white_ = {(mid - 1.0f) * texel, (mid + 1.0f) * texel};

    sprites_.clear();
    changes_.clear();
    const int size = SpriteSheet::cell;
    for (std::size_t i = 0; i < names.size(); ++i) {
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
        const int x = i * FontFace::bitmap_size;
        face_origin_[i] = glm::vec2(x, face_y);
        blit(image_, faces_[i]->bitmap(), x, face_y, face_rows[i]);
        faces_[i]->release_bitmap();
    }
    // What holds pixels so far: the white block and the glyphs.
    changes_.push_back({0, 0, cell, cell});
    if (face_height > 0) changes_.push_back({0, face_y, atlas_width, face_height});
}

const UiAtlas::Region* UiAtlas::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    Slot& s = it->second;
    if (!s.painted) {
        s.painted = true;
        blit(image_, SpriteSheet::paint(s.name, s.texels.width), s.texels.x, s.texels.y,
             s.texels.height);
        changes_.push_back(s.texels);
    }
    return &s.region;
}

void UiAtlas::paint_all() const {
    for (std::string_view name : SpriteSheet::names()) sprite(name);
}

std::vector<UiAtlas::Texels> UiAtlas::take_changes() const {
    std::vector<Texels> out;
    out.swap(changes_);
    return out;
}

void UiAtlas::drop_glyph_rows() const {
    if (image_.height <= sprite_rows_height_) return;
    image_.height = sprite_rows_height_;
    image_.rgba.resize(static_cast<std::size_t>(image_.width) * image_.height * 4);
    image_.rgba.shrink_to_fit();
}

const FontFace* UiAtlas::face(bool bold) const {
    const FontFace* f = faces_[bold ? 1 : 0].get();
    if (f == nullptr) f = faces_[bold ? 0 : 1].get();
    return f;
}

glm::vec2 UiAtlas::glyph_uv(bool bold, glm::vec2 bitmap_texel) const {
    int i = bold ? 1 : 0;
    if (!faces_[i]) i = 1 - i;
    return (face_origin_[i] + bitmap_texel) / glm::vec2(size_);
}

}  // namespace engine
