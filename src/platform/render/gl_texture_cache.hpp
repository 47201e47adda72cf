#pragma once
#include <map>
#include <string>

#include "platform/image/texture_image.hpp"
#include "platform/render/gl_handle.hpp"

namespace engine {

class Log;

// GL textures by id: generated ones (TextureLibrary) are made on first use, or handed in
// ready-painted; others are uploaded by their owner. An id nothing can make draws white,
// with one error line. Every texture here repeats and has mipmaps, painted on the CPU: the
// software rasteriser takes far longer to build them, and one sampler setting for all keeps
// it from compiling a second variant of each shader.
class GlTextureCache {
public:
    explicit GlTextureCache(Log* log) : log_(log) {}

    GLuint get(const std::string& id);
    GLuint white();
    // Replaces any texture under `id`.
    GLuint upload(const std::string& id, const TextureImage& image);
    // A texture owned elsewhere (a camera's render target), drawn under `id` from now on.
    void borrow(const std::string& id, GLuint name) { borrowed_[id] = name; }
    // Pictures painted ahead (on another thread), uploaded when first asked for.
    void add_painted(std::string id, TextureImage image);
    std::size_t size() const { return textures_.size(); }

    // The next mipmap level: each texel the mean of a 2 x 2 block (edges repeat).
    static TextureImage half_size(const TextureImage& image);

private:
    Log* log_;
    std::map<std::string, GlTexture, std::less<>> textures_;
    std::map<std::string, TextureImage, std::less<>> painted_;
    std::map<std::string, GLuint, std::less<>> borrowed_;
    std::map<std::string, bool, std::less<>> missing_;
};

}  // namespace engine
