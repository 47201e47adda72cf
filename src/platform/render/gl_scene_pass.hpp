#pragma once
#include <cstddef>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_program_cache.hpp"
#include "platform/render/gl_shadow_map.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_queue.hpp"

namespace engine {

// The light a frame is drawn with.
struct SceneLighting {
    glm::vec3 direction{0.4f, -1.0f, 0.55f};  // the way the light travels
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.4f};
    glm::vec3 fog_color{0.6f, 0.75f, 0.9f};
    // The ground ends 200 m out; by then it has faded into the sky's haze.
    float fog_start = 45.0f;
    float fog_end = 190.0f;
};

// Draws a RenderQueue: one instanced draw per batch, lit by the sun and shadowed by a
// shadow map. Meshes are uploaded on first use and kept, keyed by their address (library
// meshes never move or die).
class GlScenePass {
public:
    // On failure `error` says why; the pass then draws nothing.
    bool init(GlProgramCache& programs, std::string& error);
    // Sends the queue's instances to the GPU; false when there is nothing to draw. The
    // depth and colour draws that follow use them.
    bool upload_instances(const RenderQueue& queue);
    // Into the bound shadow map: every batch but the flat ones. Returns the draw calls made.
    int draw_depth(const RenderQueue& queue, const glm::mat4& light_view_projection);
    // Returns the number of draw calls made. Without `shadows` nothing is in shadow.
    int draw(const RenderQueue& queue, const glm::mat4& view_projection, const glm::vec3& eye,
             const SceneLighting& light, GlTextureCache& textures,
             const GlShadowMap* shadows = nullptr);
    // llvmpipe bins every triangle of a pass before it draws any, and keeps the bins until
    // the pass is drawn: a course of cones holds megabytes of them. With this set, the pass
    // waits for the driver after each slice of about this many triangles, so it can draw and
    // free them; 0 draws each batch whole. The picture is the same either way.
    void set_triangles_per_wait(std::size_t triangles) { triangles_per_wait_ = triangles; }

private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei index_count = 0;
        bool flat = false;
    };
    GpuMesh& upload(const Mesh& mesh);
    GpuMesh& gpu_mesh(const Mesh& mesh);  // uploaded on first use
    GpuMesh& bind_batch(const DrawBatch& batch, std::size_t offset);
    // The batch's instances, bound at `offset`, in slices when the pass waits for the driver.
    void draw_instances(const DrawBatch& batch, std::size_t offset);

    GlProgram program_;
    GlProgram depth_program_;
    GlBuffer instances_;
    std::size_t instance_capacity_ = 0;
    std::size_t triangles_per_wait_ = 0;
    std::size_t triangles_since_wait_ = 0;
    std::map<const Mesh*, GpuMesh> meshes_;
    GLint u_view_projection_ = -1;
    GLint u_eye_ = -1;
    GLint u_light_dir_ = -1;
    GLint u_light_color_ = -1;
    GLint u_ambient_ = -1;
    GLint u_fog_color_ = -1;
    GLint u_fog_range_ = -1;
    GLint u_texture_ = -1;
    GLint u_light_view_projection_ = -1;
    GLint u_shadow_map_ = -1;
    GLint u_shadowed_ = -1;
    GLint u_depth_view_projection_ = -1;
};

}  // namespace engine
