/*
 * Turns texture ids into GL names, painting and uploading each image when it is first needed. get
 * tries borrowed names, then uploaded textures, then images painted ahead, then paints on the
 * spot, and falls back to white. paint_ahead moves only the painting to a background task; uploads
 * stay with the caller of get, which needs the GL context current.
 */
#include "platform/render/gl_texture_cache.hpp"

#include <algorithm>

#include "platform/base/background_launch.hpp"
#include "platform/base/log.hpp"
#include "platform/image/texture_library.hpp"

namespace engine {

// Averages blocks of 2 x 2 texels. An odd last row or column is dropped: a width of 5 gives 2,
// read from columns 0 to 3. A side of 1 stays 1, and the clamps then read the same texel twice.
TextureImage GlTextureCache::half_size(const TextureImage& image) {
    TextureImage out(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1);
            const int x1 = std::min(2 * x + 1, image.width - 1);
            const int y0 = std::min(2 * y, image.height - 1);
            const int y1 = std::min(2 * y + 1, image.height - 1);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int xx, int yy) {
                    return static_cast<int>(
                        image.rgba[(static_cast<std::size_t>(yy) * image.width + xx) * 4 + c]);
                };
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 2 gives 1, and four
                // texels of 255 still give 255.
                const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

// Uploads the image and its smaller levels down to a single texel: 8 x 2 is followed by 4 x 1, 2 x
// 1 and 1 x 1, so n ends at 3. The new texture is left bound on the active unit.
GLuint GlTextureCache::upload(const std::string& id, const TextureImage& image) {
    GlTexture tex = make_gl_texture();
    glBindTexture(GL_TEXTURE_2D, tex.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    TextureImage level = image;
    GLint n = 0;
    while (level.width > 1 || level.height > 1) {
        level = half_size(level);
        glTexImage2D(GL_TEXTURE_2D, ++n, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The nearest level's bilinear tap: half the texel reads of blending two levels, which
    // the software rasteriser pays for at every pixel of the ground. A single texel (the
    // white of untextured things) needs no filtering at all.
    const bool single = image.width == 1 && image.height == 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, single ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    single ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    const GLuint name = tex.get();
    textures_[id] = std::move(tex);
    return name;
}

void GlTextureCache::paint_ahead(const std::vector<std::string>& ids) {
    std::vector<std::string> wanted;
    for (const std::string& id : ids) {
        if (textures_.count(id) != 0 || painted_.count(id) != 0 || borrowed_.count(id) != 0 ||
            std::find(wanted.begin(), wanted.end(), id) != wanted.end()) {
            continue;
        }
        const auto& known = TextureLibrary::ids();
        if (std::find(known.begin(), known.end(), id) != known.end()) wanted.push_back(id);
    }
    if (wanted.empty()) return;
    // Replacing the future of a task still running would wait for it and lose its images, so they
    // are collected first; this can wait too.
    take_painting();
    // The task owns its list and touches no member of the cache, so the maps need no lock.
    painting_ = std::async(background_launch, [wanted = std::move(wanted)] {
        std::vector<std::pair<std::string, TextureImage>> out;
        for (const std::string& id : wanted) {
            if (auto image = TextureLibrary::generate(id)) out.emplace_back(id, std::move(*image));
        }
        return out;
    });
}

// Waits for the task if it is still painting. Taking the result leaves the future invalid, so the
// next call returns at once.
void GlTextureCache::take_painting() {
    if (!painting_.valid()) return;
    for (auto& [id, image] : painting_.get()) painted_[id] = std::move(image);
}

GLuint GlTextureCache::white() {
    return get("white");
}

GLuint GlTextureCache::get(const std::string& id) {
    if (auto it = borrowed_.find(id); it != borrowed_.end()) return it->second;
    if (auto it = textures_.find(id); it != textures_.end()) return it->second.get();
    // Comes after the first two lookups so that textures already uploaded never wait for the
    // background task.
    take_painting();
    if (auto it = painted_.find(id); it != painted_.end()) {
        const GLuint name = upload(id, it->second);
        painted_.erase(it);
        return name;
    }
    if (auto image = TextureLibrary::generate(id)) return upload(id, *image);
    // Without this, get and white would call each other without end.
    if (id == "white") return 0;  // cannot happen: white is always painted
    // A name seen for the first time starts as false here, so each unknown id is logged once
    // however often it is drawn.
    if (!missing_[id]) {
        missing_[id] = true;
        if (log_ != nullptr) log_->error("No texture is named \"" + id + "\"; drawn white");
    }
    return white();
}

}  // namespace engine
