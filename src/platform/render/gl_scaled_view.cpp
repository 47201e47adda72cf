#include "platform/render/gl_scaled_view.hpp"

namespace engine {

namespace {

constexpr const char* vertex_source = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One bilinear tap and nothing else, over the whole window in one triangle. On a software
// rasteriser any full-window pass costs about this much; glBlitFramebuffer was no cheaper.
constexpr const char* fragment_source = R"(
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 frag_color;
void main() { frag_color = texture(u_view, v_uv); }
)";

}  // namespace

bool GlScaledView::begin(GlProgramCache& programs, glm::ivec2 size, std::string& error) {
    if (!program_) {
        program_ = programs.build("scaled_view", vertex_source, fragment_source, error);
        if (!program_) return false;
        u_view_ = glGetUniformLocation(program_.get(), "u_view");
        empty_ = make_gl_vertex_array();
    }
    if (target_.size() != size && !target_.create(size, error)) return false;
    target_.bind();
    return true;
}

int GlScaledView::draw(glm::ivec2 window) {
    glViewport(0, 0, window.x, window.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(program_.get());
    glUniform1i(u_view_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.texture());
    glBindVertexArray(empty_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
