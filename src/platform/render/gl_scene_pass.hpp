#pragma once
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"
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
    float fog_start = 120.0f;
    float fog_end = 600.0f;
};

// Draws a RenderQueue: one instanced draw per batch. Meshes are uploaded on first use and
// kept, keyed by their address (library meshes never move or die).
class GlScenePass {
public:
    // On failure `error` says why; the pass then draws nothing.
    bool init(std::string& error);
    // Returns the number of draw calls made.
    int draw(const RenderQueue& queue, const glm::mat4& view_projection, const glm::vec3& eye,
             const SceneLighting& light, GlTextureCache& textures);

private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei index_count = 0;
    };
    GpuMesh& upload(const Mesh& mesh);

    GlProgram program_;
    GlBuffer instances_;
    std::size_t instance_capacity_ = 0;
    std::map<const Mesh*, GpuMesh> meshes_;
    GLint u_view_projection_ = -1;
    GLint u_eye_ = -1;
    GLint u_light_dir_ = -1;
    GLint u_light_color_ = -1;
    GLint u_ambient_ = -1;
    GLint u_fog_color_ = -1;
    GLint u_fog_range_ = -1;
    GLint u_texture_ = -1;
};

}  // namespace engine
