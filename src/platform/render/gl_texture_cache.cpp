#include "platform/render/gl_texture_cache.hpp"

#include "platform/app/log.hpp"
#include "platform/render/texture_library.hpp"

namespace engine {

GLuint GlTextureCache::upload(const std::string& id, const TextureImage& image, bool repeat) {
    GlTexture tex = make_gl_texture();
    glBindTexture(GL_TEXTURE_2D, tex.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (repeat && image.width > 1) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    const GLuint name = tex.get();
    textures_[id] = std::move(tex);
    return name;
}

GLuint GlTextureCache::white() {
    return get("white");
}

GLuint GlTextureCache::get(const std::string& id) {
    if (auto it = textures_.find(id); it != textures_.end()) return it->second.get();
    if (auto image = TextureLibrary::generate(id)) return upload(id, *image, true);
    if (id != "white" && !missing_[id]) {
        missing_[id] = true;
        if (log_ != nullptr) log_->error("No texture is named \"" + id + "\"; drawn white");
    }
    if (id == "white") return 0;
    return white();
}

}  // namespace engine
