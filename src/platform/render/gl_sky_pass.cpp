/*
 * Fills the background with one triangle, colouring each pixel by the direction of its view ray.
 * draw needs init to have succeeded and otherwise reports no calls. It relies on the scene's depth
 * being in the buffer already, and leaves depth testing on with GL_LESS and depth writes enabled.
 */
#include "platform/render/gl_sky_pass.hpp"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole
// screen without a vertex buffer. With z equal to w the depth comes out as 1.0, the far plane.
constexpr const char* vertex_source = R"(
uniform mat4 u_inverse;
out vec3 v_ray;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The ray through a point of the screen is affine in its position for any camera, so it
    // is found at the corners and interpolated, not unprojected at every pixel.
    vec4 near = u_inverse * vec4(p, -1.0, 1.0);
    vec4 far = u_inverse * vec4(p, 1.0, 1.0);
    v_ray = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* fragment_source = R"(
in vec3 v_ray;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
out vec4 frag_color;
// Complex product: with z = (cos a, sin a), powers of z are the multiples of the angle.
vec2 times(vec2 a, vec2 b) {
    return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}
void main() {
    vec3 dir = normalize(v_ray);
    float up = dir.y;
    // The hills' sines of 3, 7 and 17 times the heading, from powers of the heading rather
    // than atan() and sin(), which cost the software rasteriser far more.
    vec2 z = dir.xz * inversesqrt(max(dot(dir.xz, dir.xz), 1e-12));
    vec2 z3 = times(times(z, z), z);
    vec2 z7 = times(times(z3, z3), z);
    vec2 z17 = times(times(z7, z7), z3);
    // sin(x + p) = sin x cos p + cos x sin p
    float hills = 0.018 + 0.012 * (z3.y * 0.267499 + z3.x * 0.963558) +
                  0.008 * (z7.y * 0.921061 + z7.x * 0.389418) + 0.004 * z17.y;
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
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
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
    // On the far plane after the scene: only the pixels nothing covered are shaded.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value exactly, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
