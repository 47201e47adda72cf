#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"

namespace engine {

// The sun's depth over a square of ground around where the camera looks: one depth-only
// pass a frame fills it, and the scene pass compares against it with a small soft filter.
class GlShadowMap {
public:
    static constexpr int resolution = 1024;

    // Needs a current context; on failure `error` says why.
    bool create(std::string& error);
    // Fits the light's box over `focus` for light travelling along `direction`.
    void aim(const glm::vec3& focus, const glm::vec3& direction, float half_extent);
    // Binds the depth target and clears it; the caller draws, then restores its own target.
    void begin() const;

    const glm::mat4& light_view_projection() const { return light_view_projection_; }
    GLuint texture() const { return depth_.get(); }
    bool ready() const { return static_cast<bool>(framebuffer_); }

private:
    GlFramebuffer framebuffer_;
    GlTexture depth_;
    glm::mat4 light_view_projection_{1.0f};
};

}  // namespace engine
