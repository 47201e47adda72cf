#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "platform/ui/ui_draw_list.hpp"

namespace engine {

// Draws a UiDrawList over the frame: one draw per run of a texture, blended, no depth.
class GlUiPass {
public:
    // Uploads the atlas, which must outlive the pass; on failure `error` says why and the
    // pass draws nothing.
    bool init(const UiAtlas& atlas, std::string& error);
    // Brings the atlas's newly painted sprites over first. Returns the draw calls made.
    int draw(const UiDrawList& list, glm::vec2 screen, GlTextureCache& textures);

private:
    void upload_changes();

    const UiAtlas* atlas_image_ = nullptr;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GlTexture atlas_;
    GLint u_screen_ = -1;
    GLint u_texture_ = -1;
};

}  // namespace engine
