#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_program_cache.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "platform/ui/ui_draw_list.hpp"

namespace engine {

class Camera;

// Draws the scene views a UI draw list holds, when the UI pass reaches them.
class UiViewDrawer {
public:
    virtual void draw_view(Camera& camera, const UiRect& rect) = 0;

protected:
    ~UiViewDrawer() = default;
};

// Draws a UiDrawList over the frame: one draw per run of a texture, blended, no depth.
class GlUiPass {
public:
    // Builds the program and has the driver compile what the first frame's draws need, with
    // a draw that covers no pixel, so that it can run while the atlas is still being painted.
    // On failure `error` says why and the pass draws nothing.
    bool init(GlProgramCache& programs, std::string& error);
    // Uploads the atlas, which must outlive the pass.
    void set_atlas(const UiAtlas& atlas);
    // What stands in for the atlas in that first draw. A software rasteriser compiles for
    // whether each side of a texture is a power of two, so its sides are as the atlas's are.
    static constexpr glm::ivec2 stand_in_size{3, 3};
    // The colour of the list's first triangles when they are a plain opaque rectangle over
    // the whole screen (a menu's backdrop) textured from `white`: over a frame with nothing
    // else under it, clearing to that colour gives the same pixels for far less work than
    // shading each of them.
    static std::optional<glm::vec4> opaque_backdrop(const UiDrawList& list, glm::vec2 screen,
                                                    const UiAtlas::Region& white);
    // Brings the atlas's newly painted sprites over first. Returns the draw calls made.
    // A scene view in the list goes to `views` (none: it is skipped). With `backdrop_cleared`
    // the frame was cleared to the list's opaque_backdrop(), which is then not drawn.
    int draw(const UiDrawList& list, glm::vec2 screen, GlTextureCache& textures,
             UiViewDrawer* views = nullptr, bool backdrop_cleared = false);

private:
    void upload_changes();
    void begin(glm::vec2 screen) const;
    // The draws' state on a stand-in for the atlas, so the compiled code is the one they use.
    void warm_up();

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
