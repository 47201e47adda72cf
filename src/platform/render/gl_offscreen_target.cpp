/*
 * Allocates a colour and a depth renderbuffer of the same size, attaches both to a framebuffer and
 * asks the driver whether it accepts the pair. Drawing between bind() and unbind() then lands
 * there. create() has to succeed first; neither bind() nor unbind() touches the viewport.
 */
#include "platform/render/gl_offscreen_target.hpp"

namespace engine {

bool GlOffscreenTarget::create(glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "the picture must be at least 1 x 1 pixels";
        return false;
    }
    GLuint ids[2] = {0, 0};
    glGenRenderbuffers(2, ids);
    color_ = GlRenderbuffer(ids[0]);
    depth_ = GlRenderbuffer(ids[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, color_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    framebuffer_ = GlFramebuffer(fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    // The check looks at the framebuffer bound now, so it has to come before the unbinding.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    // Set only after success, so a failed create() leaves size() as it was.
    size_ = size;
    return true;
}

void GlOffscreenTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
}

void GlOffscreenTarget::unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
