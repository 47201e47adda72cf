#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"

namespace engine {

// The sun's depth over a square of ground around where the camera looks: one depth-only
// pass a frame fills it, and the scene pass compares against it with a small soft filter.
class GlShadowMap {
public:
    // With the renderer's 30 m reach, texels of about 8 cm: the car's shadow keeps its shape
    // and a wider or finer map costs the software rasteriser more than it shows.
    static constexpr int resolution = 768;
    // For a view drawn below the window's size (a render scale): as many texels for each of
    // its pixels as the full map gives a 1280-pixel-wide view, and no fewer than half.
    static int resolution_for(glm::ivec2 view);

    // A map of `size` texels square; needs a current context; on failure `error` says why.
    bool create(std::string& error, int size = resolution);
    int size() const { return size_; }
    // Fits the light's box over `focus` for light travelling along `direction`.
    void aim(const glm::vec3& focus, const glm::vec3& direction, float half_extent);
    // Binds the depth target and clears it; the caller draws, calls end() and restores its
    // own target.
    void begin() const;
    void end() const;

    const glm::mat4& light_view_projection() const { return light_view_projection_; }
    GLuint texture() const { return depth_.get(); }
    bool ready() const { return static_cast<bool>(framebuffer_); }

private:
    GlFramebuffer framebuffer_;
    GlTexture depth_;
    int size_ = 0;
    glm::mat4 light_view_projection_{1.0f};
};

}  // namespace engine
