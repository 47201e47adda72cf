#pragma once
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/texture_image.hpp"
#include "platform/render/gl_handle.hpp"

namespace engine {

class Log;

// GL textures by id: generated ones (TextureLibrary) are made on first use, or painted ahead
// on another thread; others are uploaded by their owner. An id nothing can make draws white,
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
    // Starts painting the generated ones of `ids` that it does not hold on another thread;
    // get() waits for them. The rest are painted when first asked for, on the caller's thread.
    void paint_ahead(const std::vector<std::string>& ids);
    std::size_t size() const { return textures_.size(); }

    // The next mipmap level: each texel the mean of a 2 x 2 block (edges repeat).
    static TextureImage half_size(const TextureImage& image);

private:
    // Brings what the other thread painted over, once it is done.
    void take_painting();

    Log* log_;
    std::map<std::string, GlTexture, std::less<>> textures_;
    std::map<std::string, TextureImage, std::less<>> painted_;
    std::future<std::vector<std::pair<std::string, TextureImage>>> painting_;
    std::map<std::string, GLuint, std::less<>> borrowed_;
    std::map<std::string, bool, std::less<>> missing_;
};

}  // namespace engine
