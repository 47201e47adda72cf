#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl_handle.hpp"
#include "platform/render/gl_program_cache.hpp"
#include "platform/render/gl_second_program.hpp"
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

// Draws a UiDrawList over the frame: one draw per run of a texture (and, within the atlas's,
// per run of plain triangles), blended, no depth.
class GlUiPass {
public:
    // Hands the program to the driver to build (or reads it from `programs`' folder);
    // finish_build() takes it.
    void start_build(GlProgramCache& programs);
    // Whether finish_build() would not wait for the driver.
    bool build_done() const { return pending_.done(); }
    // The program, waited for if need be, and the pass's buffers. On failure `error` says why
    // and the pass draws nothing.
    bool finish_build(GlProgramCache& programs, std::string& error);
    // Both at once.
    bool init(GlProgramCache& programs, std::string& error) {
        start_build(programs);
        return finish_build(programs, error);
    }
    // Hands a second program to the driver on the first call, for the triangles drawn from
    // the atlas's white block, and takes it on the first call that finds it built; until
    // then they are drawn with the textured program, to the same pixels. Returns why it
    // failed, once; the textured program then draws them for good.
    std::string build_plain(GlProgramCache& programs);
    // Uploads the atlas, which must outlive the pass.
    void set_atlas(const UiAtlas& atlas);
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
    // Whether the triangle from `first` in the list's indices samples only the white block.
    bool plain_triangle(const UiDrawList& list, std::uint32_t first) const;

    const UiAtlas* atlas_image_ = nullptr;
    GlProgramCache::Pending pending_;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GlTexture atlas_;
    GLint u_screen_ = -1;
    GLint u_texture_ = -1;
    GLint u_grey_alpha_ = -1;
    GlSecondProgram plain_;
    GLint u_plain_screen_ = -1;
};

}  // namespace engine
