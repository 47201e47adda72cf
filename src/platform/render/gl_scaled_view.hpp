#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_program_cache.hpp"
#include "platform/render/gl_render_texture.hpp"

namespace engine {

// The window's 3D view drawn below the window's size into a texture of its own, then
// stretched over the window under the UI: the scene's fragments, most of a frame's work on
// a software rasteriser, fall with the square of the scale.
class GlScaledView {
public:
    // Binds a target of `size` pixels (made or remade to that size) for the view to be drawn
    // into, its program built on the first call, so a window never scaled keeps no program
    // for it; false, with `error` saying why, when either cannot be made.
    bool begin(GlProgramCache& programs, glm::ivec2 size, std::string& error);
    // Into the bound framebuffer of `window` pixels, opaque, over whatever is there; returns
    // the draw calls made.
    int draw(glm::ivec2 window);

private:
    GlProgram program_;
    GlVertexArray empty_;
    GlRenderTexture target_;
    GLint u_view_ = -1;
};

}  // namespace engine
