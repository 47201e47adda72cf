/*
 * Draws a queue's batches from a single upload of instance data, first as depth from the light and
 * then in colour. upload_instances packs the instances end to end, and draw_depth and draw walk
 * the same queue adding up sizes to find each batch's slice, so the queue must stay unchanged from
 * the upload to the last draw. Both reach the GPU through draw_instances and bind_batch, which aim
 * a mesh's vertex array at its slice. init has to come first; build_untextured can succeed at any
 * later time, and until then the textured program draws everything.
 */
#include "platform/render/gl_scene_pass.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Locations 0 to 4 come from the mesh and 5 to 11 from the instance; the numbers must match those
// in upload and bind_batch. The paint weights mix two instance colours, and what they leave over
// goes to white: weights of 0.25 and 0.5 leave 0.25. The sky's share is 1.0 for a face turned
// straight up and 0.6 for one turned straight down.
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
uniform mat4 u_light_view_projection;
uniform vec3 u_light_dir;
// The sun's angle to the surface and the sky's share of the ambient light: diffuse light
// only, so found at the corners; it spares every pixel a normalisation and a dot product.
out vec2 v_light;
out vec2 v_ground;
out vec2 v_uv;
// A mesh paints each part in one style, so a triangle's corners share these: taken from one
// corner rather than interpolated at every pixel.
flat out vec4 v_albedo;
flat out float v_glow;
out vec3 v_shadow;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_ground = world.xz;
    // The model is a rotation times a scale, whose inverse transpose is the model itself
    // with each axis divided by its squared length; cheaper than inverse() per vertex.
    mat3 m = mat3(model);
    vec3 n = normalize(m * (a_normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    v_light = vec2(dot(n, -u_light_dir), 0.8 + 0.2 * n.y);
    v_uv = a_uv * a_tiling.xy;
    float plain = clamp(1.0 - a_paint.x - a_paint.y, 0.0, 1.0);
    v_albedo = a_color * (a_main * a_paint.x + a_candy * a_paint.y + vec4(plain));
    // The light's projection is orthographic, so its texture coordinates interpolate as is.
    v_shadow = (u_light_view_projection * world).xyz * 0.5 + 0.5;
    v_glow = a_tiling.z;
    gl_Position = u_view_projection * world;
}
)";

// Takes the position and instance matrix from the same locations as the colour shader, so one
// vertex array per mesh serves both passes; the other enabled attributes simply go unread.
constexpr const char* depth_vertex_source = R"(
layout(location = 0) in vec3 a_position;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
uniform mat4 u_view_projection;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    gl_Position = u_view_projection * (model * vec4(a_position, 1.0));
}
)";

// The shadow map's framebuffer has its draw buffer set to none, so this colour goes nowhere and
// only depth is kept.
constexpr const char* depth_fragment_source = R"(
out vec4 frag_color;
void main() { frag_color = vec4(1.0); }
)";

// Compiled as it stands and again with UNTEXTURED defined ahead of it. The shadow bias runs from
// 0.0015 for a face square to the sun to 0.0045 for one edge on. With a fog range of 45 to 190, a
// point 117.5 away along the ground is half fogged, and a full glow cuts that to 0.15. The two
// ends of the range must differ, as their difference is the divisor.
constexpr const char* fragment_source = R"(
in vec2 v_light;
in vec2 v_ground;
in vec2 v_uv;
flat in vec4 v_albedo;
flat in float v_glow;
in vec3 v_shadow;
uniform vec3 u_eye;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadowed;
out vec4 frag_color;
float sunlit(float facing) {
    // Steeper faces need more bias to keep from shadowing themselves.
    float bias = 0.0015 + 0.003 * (1.0 - facing);
    // One tap: the linear comparison already blends 2 x 2 texels, and more taps cost the
    // software rasteriser more than the softer edge is worth. Outside the map it reads its
    // clear border, that is, sunlit, with no test here.
    float tap = texture(u_shadow_map, vec3(v_shadow.xy, min(v_shadow.z - bias, 1.0)));
    return mix(1.0, tap, u_shadowed);
}
void main() {
#ifdef UNTEXTURED
    // Drawn white: the texture tap, a good share of a pixel's work on a software
    // rasteriser, would give the colour as it is.
    vec4 albedo = v_albedo;
#else
    vec4 albedo = v_albedo * texture(u_texture, v_uv);
#endif
    float facing = v_light.x;
    float diffuse = max(facing, 0.0) * sunlit(facing);
    // Sky above, ground bounce below, so faces turned from the sun keep their shape.
    vec3 ambient = u_ambient * v_light.y;
    vec3 lit = albedo.rgb * (ambient + u_light_color * diffuse);
    // A glowing surface shows its own colour, brighter than lit paint, and through the haze.
    lit = mix(lit, albedo.rgb * 1.35, v_glow);
    // Along the ground only, so a view from high above (the map) stays clear.
    float fog = clamp((distance(v_ground, u_eye.xz) - u_fog_range.x) /
                      (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
    frag_color = vec4(mix(lit, u_fog_color, fog * (1.0 - 0.7 * v_glow)), albedo.a);
}
)";

}  // namespace

// Locations belong to one linked program, so the textured and untextured programs each need a set
// of their own. A uniform the program does not use, such as u_texture in the untextured one, gets
// -1, which the glUniform calls ignore; that lets draw set both programs with the same code. Only
// the program's name is kept here, so its owner must outlive this.
void GlScenePass::LitProgram::locate(GLuint p) {
    id = p;
    view_projection = glGetUniformLocation(p, "u_view_projection");
    light_view_projection = glGetUniformLocation(p, "u_light_view_projection");
    eye = glGetUniformLocation(p, "u_eye");
    light_dir = glGetUniformLocation(p, "u_light_dir");
    light_color = glGetUniformLocation(p, "u_light_color");
    ambient = glGetUniformLocation(p, "u_ambient");
    fog_color = glGetUniformLocation(p, "u_fog_color");
    fog_range = glGetUniformLocation(p, "u_fog_range");
    texture = glGetUniformLocation(p, "u_texture");
    shadow_map = glGetUniformLocation(p, "u_shadow_map");
    shadowed = glGetUniformLocation(p, "u_shadowed");
}

// Stops at the first program that cannot be built. Uniforms are looked up only after that, as a
// location exists only in a linked program. The instance buffer gets a name here but no storage
// until upload_instances.
bool GlScenePass::init(GlProgramCache& programs, std::string& error) {
    textured_program_ = programs.build("scene", vertex_source, fragment_source, error);
    if (!textured_program_) return false;
    depth_program_ = programs.build("shadow", depth_vertex_source, depth_fragment_source, error);
    if (!depth_program_) return false;
    textured_.locate(textured_program_.get());
    u_depth_view_projection_ = glGetUniformLocation(depth_program_.get(), "u_view_projection");
    instances_ = make_gl_buffer();
    return true;
}

// Does nothing before init has built the textured program or once the untextured one is in, so it
// can be called every frame. In between, an empty answer may just mean the build is still going
// on.
std::string GlScenePass::build_untextured(GlProgramCache& programs) {
    if (!textured_program_ || untextured_program_) return {};
    // Asked for every frame until it is built: its text is put together once.
    static const std::string untextured_fragment =
        std::string("#define UNTEXTURED\n") + fragment_source;
    std::string error =
        untextured_program_.build(programs, "scene_untextured", vertex_source, untextured_fragment);
    // Reached as true only on the call that takes the finished program, since later calls return
    // at the top, so the lookups are done once.
    if (untextured_program_) untextured_.locate(untextured_program_.program().get());
    return error;
}

// Copies the mesh to the GPU and records its layout in a vertex array. Changes made to the mesh
// afterwards are not picked up, because gpu_mesh then finds this entry by address. The reference
// returned stays valid as more meshes are added, since std::map does not move its elements.
GlScenePass::GpuMesh& GlScenePass::upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[&mesh];
    g.vao = make_gl_vertex_array();
    g.vertices = make_gl_buffer();
    g.indices = make_gl_buffer();
    g.index_count = static_cast<GLsizei>(mesh.indices().size());
    const Bounds& b = mesh.bounds();
    // Measured in the mesh's own space, before any instance matrix: a flat mesh stood upright by
    // its instance still counts as flat, casts no shadow and is drawn in the second round.
    g.flat = b.max.y - b.min.y < 1e-3f;
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    // The vertex array remembers its element buffer, so this has to be bound while the array is;
    // the vertex buffer is remembered by each glVertexAttribPointer call instead.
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
    // A divisor of 1 steps these once per instance rather than once per vertex. Their pointers are
    // left to bind_batch, as the slice changes from draw to draw.
    for (GLuint loc = 5; loc <= 11; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    // Otherwise the next element buffer bound elsewhere would replace this mesh's indices.
    glBindVertexArray(0);
    return g;
}

bool GlScenePass::upload_instances(const RenderQueue& queue) {
    std::size_t total = 0;
    for (const DrawBatch& b : queue.batches()) total += b.instances.size();
    if (!textured_program_ || total == 0) return false;

    // One upload for every batch; each draw points its instance attributes at its slice.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    const std::size_t bytes = total * sizeof(DrawInstance);
    // Grows to twice the need and never shrinks: a frame of 100 kB sets 200 kB, and the figure
    // then holds until a frame needs more than that.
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
    return true;
}

GlScenePass::GpuMesh& GlScenePass::gpu_mesh(const Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    return it != meshes_.end() ? it->second : upload(mesh);
}

// Starting a draw at a later instance by a base index needs OpenGL 4.2, beyond the 3.30 of the
// shaders, so the start goes into the attribute pointers instead. They are set on every call
// because the vertex array still holds those of its last batch, and one mesh can serve several
// batches.
GlScenePass::GpuMesh& GlScenePass::bind_batch(const DrawBatch& b, std::size_t offset) {
    // Fetched before anything is bound, as a first use uploads the mesh and changes both the
    // vertex array and the array buffer bindings.
    GpuMesh& g = gpu_mesh(*b.mesh);
    glBindVertexArray(g.vao.get());
    // Each pointer below takes whichever array buffer is bound at the time of the call.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    // A matrix fills four locations, one per column and 16 bytes apart: column 2 goes to location
    // 7 at offset + 32. This relies on the matrix being at the very start of DrawInstance.
    for (GLuint col = 0; col < 4; ++col) {
        glVertexAttribPointer(5 + col, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + col * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(DrawInstance, color)));
    glVertexAttribPointer(
        10, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(offset + offsetof(DrawInstance, candy_color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(DrawInstance, tiling)));
    return g;
}

// The triangle count carries over from batch to batch, so small batches share a wait. From a count
// of zero, with a limit of 1000 and ten instances of 300 triangles, the slices are 3 (900 so far),
// then 1 (1200, so wait and reset), 3, 1 and a wait again, then 2, whose 600 triangles carry into
// the next batch.
void GlScenePass::draw_instances(const DrawBatch& b, std::size_t offset) {
    const GpuMesh& g = bind_batch(b, offset);
    const std::size_t count = b.instances.size();
    if (triangles_per_wait_ == 0) {
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        return;
    }
    // At least one, so a mesh with fewer than three indices cannot cause a division by zero below.
    const std::size_t per_instance = std::max<std::size_t>(1, g.index_count / 3);
    for (std::size_t done = 0; done < count;) {
        // The inner minimum keeps the unsigned subtraction from wrapping if the limit has been
        // lowered below the running count; the room is then zero.
        const std::size_t room =
            triangles_per_wait_ - std::min(triangles_since_wait_, triangles_per_wait_);
        // At least one instance a turn, or a mesh with more triangles than the room left would
        // keep the loop going for ever.
        const std::size_t slice =
            std::min(count - done, std::max<std::size_t>(1, room / per_instance));
        // The first slice was bound before the loop; each later one starts past the instances
        // already drawn.
        if (done > 0) bind_batch(b, offset + done * sizeof(DrawInstance));
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(slice));
        done += slice;
        triangles_since_wait_ += slice * per_instance;
        if (triangles_since_wait_ >= triangles_per_wait_) {
            // Waiting lets the driver draw this slice and free its bins before the next.
            glFinish();
            triangles_since_wait_ = 0;
        }
    }
}

// Expects the shadow map to be bound and this queue's instances uploaded. Depth testing and the
// switch for face culling are left as the caller set them; only the choice of face is changed
// here.
int GlScenePass::draw_depth(const RenderQueue& queue, const glm::mat4& light_view_projection) {
    glUseProgram(depth_program_.get());
    glUniformMatrix4fv(u_depth_view_projection_, 1, GL_FALSE,
                       glm::value_ptr(light_view_projection));
    // Back faces into the map: the lit side then never shadows itself.
    glCullFace(GL_FRONT);
    int calls = 0;
    std::size_t offset = 0;
    for (const DrawBatch& b : queue.batches()) {
        if (b.instances.empty() || b.mesh == nullptr) continue;
        const std::size_t at = offset;
        // Moved on before the flat test, as the instances of a flat batch take up room in the
        // buffer though they are not drawn.
        offset += b.instances.size() * sizeof(DrawInstance);
        // Flat things (the ground, painted markings) catch shadows but cast none.
        if (gpu_mesh(*b.mesh).flat) continue;
        draw_instances(b, at);
        ++calls;
    }
    // draw does not choose a face itself, so without this the colour pass would show the insides
    // of things.
    glCullFace(GL_BACK);
    glBindVertexArray(0);
    return calls;
}

int GlScenePass::draw(const RenderQueue& queue, const glm::mat4& view_projection,
                      const glm::vec3& eye, const SceneLighting& light, GlTextureCache& textures,
                      const GlShadowMap* shadows) {
    const glm::mat4 none{1.0f};
    // The shader takes this as a unit vector. The direction given must not be zero, which has no
    // normal form.
    const glm::vec3 dir = glm::normalize(light.direction);
    const auto set_uniforms = [&](const LitProgram& p) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
        glUniformMatrix4fv(
            p.light_view_projection, 1, GL_FALSE,
            glm::value_ptr(shadows != nullptr ? shadows->light_view_projection() : none));
        // At 0 the shader's mix discards the shadow tap, so the identity matrix and texture 0 used
        // without a shadow map do not affect the picture.
        glUniform1f(p.shadowed, shadows != nullptr ? 1.0f : 0.0f);
        glUniform3fv(p.eye, 1, glm::value_ptr(eye));
        glUniform3fv(p.light_dir, 1, glm::value_ptr(dir));
        glUniform3fv(p.light_color, 1, glm::value_ptr(light.color));
        glUniform3fv(p.ambient, 1, glm::value_ptr(light.ambient));
        glUniform3fv(p.fog_color, 1, glm::value_ptr(light.fog_color));
        glUniform2f(p.fog_range, light.fog_start, light.fog_end);
        // Two samplers of different types may not share a unit in a draw, so the colour texture
        // and the shadow comparison keep units of their own even without shadows.
        glUniform1i(p.texture, 0);
        glUniform1i(p.shadow_map, 1);
    };
    // Uniform values are stored per program, so each gets the full set. The textured program goes
    // last because it must be the one in use when in_use starts out pointing at it.
    if (untextured_program_) set_uniforms(untextured_);
    set_uniforms(textured_);
    const LitProgram* in_use = &textured_;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows != nullptr ? shadows->texture() : 0);
    // Unit 0 must stay active from here: the loop binds textures to the active unit, as does an
    // upload inside the texture cache, and on unit 1 they would push out the shadow map.
    glActiveTexture(GL_TEXTURE0);

    // Standing things first, the ground and its markings after: the ground they hide then
    // fails the depth test before its fragments are shaded.
    int calls = 0;
    for (const bool flat : {false, true}) {
        std::size_t offset = 0;
        for (const DrawBatch& b : queue.batches()) {
            const std::size_t at = offset;
            // Moved on before the test below, as a batch skipped in this round still has its slice
            // in the buffer.
            offset += b.instances.size() * sizeof(DrawInstance);
            if (b.instances.empty() || b.mesh == nullptr || gpu_mesh(*b.mesh).flat != flat) {
                continue;
            }
            // In the queue's order still, as coplanar things keep the first drawn.
            const LitProgram* want =
                b.texture.empty() && untextured_program_ ? &untextured_ : &textured_;
            // Switching needs no uniforms set again, since each program keeps the values given
            // above.
            if (want != in_use) {
                glUseProgram(want->id);
                in_use = want;
            }
            // White leaves the paint colour unchanged when the textured program has to draw a
            // batch without a texture.
            glBindTexture(GL_TEXTURE_2D,
                          b.texture.empty() ? textures.white() : textures.get(b.texture));
            draw_instances(b, at);
            ++calls;
        }
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
