#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_program_cache.hpp"

namespace engine {

// The sky behind the scene: a gradient from a pale haze at the horizon to a deeper blue
// overhead, with a low line of far hills in the haze colour, so the ground fogs into it.
class GlSkyPass {
public:
    bool init(GlProgramCache& programs, std::string& error);
    // One full-screen triangle at the far plane, drawn after the scene into a depth buffer
    // cleared to the far plane; returns the draw calls made.
    int draw(const glm::mat4& view_projection, const glm::vec3& horizon, const glm::vec3& zenith);

private:
    GlProgram program_;
    GlVertexArray empty_;
    GLint u_inverse_ = -1;
    GLint u_horizon_ = -1;
    GLint u_zenith_ = -1;
};

}  // namespace engine
