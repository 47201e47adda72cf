/*
 * Builds a framebuffer whose colour lands in a texture that can be sampled afterwards, with a
 * depth renderbuffer beside it. create() makes and checks the objects and ends with framebuffer 0
 * bound; bind() directs drawing into the texture. Going back to the previous framebuffer and
 * viewport is up to the caller.
 */
#include "platform/render/gl_render_texture.hpp"

namespace engine {

bool GlRenderTexture::create(glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "a render texture must be at least 1 x 1 pixels";
        return false;
    }
    color_ = make_gl_texture();
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is allocated. GL's defaults expect a chain of smaller levels and treat a
    // texture without them as incomplete; this limit and the plain linear filter each rule that
    // out.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    depth_ = GlRenderbuffer(rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    framebuffer_ = GlFramebuffer(fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the render texture is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    // GlRenderer::draw_to_texture() compares this size to decide whether to create again, so it is
    // set only on success.
    size_ = size;
    return true;
}

void GlRenderTexture::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, size_.x, size_.y);
}

}  // namespace engine
