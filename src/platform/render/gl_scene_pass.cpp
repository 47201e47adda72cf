#include "platform/render/gl_scene_pass.hpp"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_shader_program.hpp"

namespace engine {

namespace {

constexpr const char* vertex_source = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_paint;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
layout(location = 9) in vec4 a_main;
layout(location = 10) in vec4 a_candy;
layout(location = 11) in vec4 a_tiling;
uniform mat4 u_view_projection;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_albedo;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    // The model is a rotation times a scale, whose inverse transpose is the model itself
    // with each axis divided by its squared length; cheaper than inverse() per vertex.
    mat3 m = mat3(model);
    v_normal = m * (a_normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    v_uv = a_uv * a_tiling.xy;
    float plain = clamp(1.0 - a_paint.x - a_paint.y, 0.0, 1.0);
    v_albedo = a_color * (a_main * a_paint.x + a_candy * a_paint.y + vec4(plain));
    gl_Position = u_view_projection * world;
}
)";

constexpr const char* fragment_source = R"(
in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_albedo;
uniform vec3 u_eye;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    vec3 n = normalize(v_normal);
    vec4 albedo = v_albedo * texture(u_texture, v_uv);
    float diffuse = max(dot(n, -u_light_dir), 0.0);
    // Sky above, ground bounce below, so faces turned from the sun keep their shape.
    vec3 ambient = u_ambient * (0.8 + 0.2 * n.y);
    vec3 lit = albedo.rgb * (ambient + u_light_color * diffuse);
    float fog = clamp((distance(v_world, u_eye) - u_fog_range.x) / (u_fog_range.y - u_fog_range.x),
                      0.0, 1.0);
    frag_color = vec4(mix(lit, u_fog_color, fog), albedo.a);
}
)";

}  // namespace

bool GlScenePass::init(std::string& error) {
    program_ = build_gl_program("scene", vertex_source, fragment_source, error);
    if (!program_) return false;
    const GLuint p = program_.get();
    u_view_projection_ = glGetUniformLocation(p, "u_view_projection");
    u_eye_ = glGetUniformLocation(p, "u_eye");
    u_light_dir_ = glGetUniformLocation(p, "u_light_dir");
    u_light_color_ = glGetUniformLocation(p, "u_light_color");
    u_ambient_ = glGetUniformLocation(p, "u_ambient");
    u_fog_color_ = glGetUniformLocation(p, "u_fog_color");
    u_fog_range_ = glGetUniformLocation(p, "u_fog_range");
    u_texture_ = glGetUniformLocation(p, "u_texture");
    instances_ = make_gl_buffer();
    return true;
}

GlScenePass::GpuMesh& GlScenePass::upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[&mesh];
    g.vao = make_gl_vertex_array();
    g.vertices = make_gl_buffer();
    g.indices = make_gl_buffer();
    g.index_count = static_cast<GLsizei>(mesh.indices().size());
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
    auto attrib = [&](GLuint loc, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Mesh::Vertex, position));
    attrib(1, 3, offsetof(Mesh::Vertex, normal));
    attrib(2, 2, offsetof(Mesh::Vertex, uv));
    attrib(3, 4, offsetof(Mesh::Vertex, color));
    attrib(4, 2, offsetof(Mesh::Vertex, paint));
    for (GLuint loc = 5; loc <= 11; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    return g;
}

int GlScenePass::draw(const RenderQueue& queue, const glm::mat4& view_projection,
                      const glm::vec3& eye, const SceneLighting& light, GlTextureCache& textures) {
    if (!program_) return 0;
    std::size_t total = 0;
    for (const DrawBatch& b : queue.batches()) total += b.instances.size();
    if (total == 0) return 0;

    // One upload for every batch; each draw points its instance attributes at its slice.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    const std::size_t bytes = total * sizeof(DrawInstance);
    if (bytes > instance_capacity_) instance_capacity_ = bytes * 2;
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr,
                 GL_STREAM_DRAW);
    std::size_t offset = 0;
    for (const DrawBatch& b : queue.batches()) {
        if (b.instances.empty()) continue;
        const std::size_t n = b.instances.size() * sizeof(DrawInstance);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(n),
                        b.instances.data());
        offset += n;
    }

    glUseProgram(program_.get());
    glUniformMatrix4fv(u_view_projection_, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
    const glm::vec3 dir = glm::normalize(light.direction);
    glUniform3fv(u_light_dir_, 1, glm::value_ptr(dir));
    glUniform3fv(u_light_color_, 1, glm::value_ptr(light.color));
    glUniform3fv(u_ambient_, 1, glm::value_ptr(light.ambient));
    glUniform3fv(u_fog_color_, 1, glm::value_ptr(light.fog_color));
    glUniform2f(u_fog_range_, light.fog_start, light.fog_end);
    glUniform1i(u_texture_, 0);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    offset = 0;
    const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    for (const DrawBatch& b : queue.batches()) {
        if (b.instances.empty() || b.mesh == nullptr) continue;
        auto it = meshes_.find(b.mesh);
        GpuMesh& g = it != meshes_.end() ? it->second : upload(*b.mesh);
        glBindVertexArray(g.vao.get());
        glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
        for (GLuint col = 0; col < 4; ++col) {
            glVertexAttribPointer(5 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset + col * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(
            9, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + offsetof(DrawInstance, color)));
        glVertexAttribPointer(
            10, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + offsetof(DrawInstance, candy_color)));
        glVertexAttribPointer(
            11, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + offsetof(DrawInstance, tiling)));
        glBindTexture(GL_TEXTURE_2D,
                      b.texture.empty() ? textures.white() : textures.get(b.texture));
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++calls;
        offset += b.instances.size() * sizeof(DrawInstance);
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
