#pragma once
#include <map>
#include <string>

#include "platform/render/gl_handle.hpp"
#include "platform/render/texture_image.hpp"

namespace engine {

class Log;

// GL textures by id: generated ones (TextureLibrary) are made on first use; others are
// uploaded by their owner. An id nothing can make draws white, with one error line.
class GlTextureCache {
public:
    explicit GlTextureCache(Log* log) : log_(log) {}

    GLuint get(const std::string& id);
    GLuint white();
    // Replaces any texture under `id`. Repeating textures get mipmaps (floors seen far off).
    GLuint upload(const std::string& id, const TextureImage& image, bool repeat);
    std::size_t size() const { return textures_.size(); }

private:
    Log* log_;
    std::map<std::string, GlTexture, std::less<>> textures_;
    std::map<std::string, bool, std::less<>> missing_;
};

}  // namespace engine
