#include "platform/render/gl_sky_pass.hpp"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_shader_program.hpp"

namespace engine {

namespace {

constexpr const char* vertex_source = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* fragment_source = R"(
in vec2 v_ndc;
uniform mat4 u_inverse;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
out vec4 frag_color;
void main() {
    vec4 near = u_inverse * vec4(v_ndc, -1.0, 1.0);
    vec4 far = u_inverse * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    float az = atan(dir.z, dir.x);
    float hills = 0.018 + 0.012 * sin(az * 3.0 + 1.3) + 0.008 * sin(az * 7.0 + 0.4) +
                  0.004 * sin(az * 17.0);
    vec3 sky = mix(u_horizon, u_zenith, smoothstep(0.0, 0.45, up));
    vec3 hill = mix(u_horizon * vec3(0.72, 0.8, 0.76), u_horizon, smoothstep(-0.02, hills, up));
    frag_color = vec4(up < hills ? hill : sky, 1.0);
}
)";

}  // namespace

bool GlSkyPass::init(GlProgramCache& programs, std::string& error) {
    program_ = programs.build("sky", vertex_source, fragment_source, error);
    if (!program_) return false;
    u_inverse_ = glGetUniformLocation(program_.get(), "u_inverse");
    u_horizon_ = glGetUniformLocation(program_.get(), "u_horizon");
    u_zenith_ = glGetUniformLocation(program_.get(), "u_zenith");
    empty_ = make_gl_vertex_array();
    return true;
}

int GlSkyPass::draw(const glm::mat4& view_projection, const glm::vec3& horizon,
                    const glm::vec3& zenith) {
    if (!program_) return 0;
    glUseProgram(program_.get());
    const glm::mat4 inverse = glm::inverse(view_projection);
    glUniformMatrix4fv(u_inverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(u_horizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(u_zenith_, 1, glm::value_ptr(zenith));
    // Behind everything, and written nowhere in depth, so the scene draws over it.
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(empty_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
