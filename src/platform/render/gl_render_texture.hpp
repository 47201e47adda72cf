#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"

namespace engine {

// A colour texture a camera draws into (a mirror, or the window's 3D view drawn at a lower
// scale), with a depth buffer of its own.
class GlRenderTexture {
public:
    // Needs a current context; on failure `error` says why.
    bool create(glm::ivec2 size, std::string& error);
    void bind() const;
    glm::ivec2 size() const { return size_; }
    GLuint texture() const { return color_.get(); }

private:
    GlFramebuffer framebuffer_;
    GlTexture color_;
    GlRenderbuffer depth_;
    glm::ivec2 size_{0};
};

}  // namespace engine
