#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"

namespace engine {

// A framebuffer of its own (colour and depth) to draw a frame into, whatever the window is.
class GlOffscreenTarget {
public:
    // Needs a current context; on failure `error` says why.
    bool create(glm::ivec2 size, std::string& error);
    void bind() const;
    static void unbind();
    glm::ivec2 size() const { return size_; }

private:
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_;
    GlRenderbuffer depth_;
    glm::ivec2 size_{0};
};

}  // namespace engine
