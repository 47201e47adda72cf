/*
 * Draws a UI draw list from one vertex and one index buffer, refilled on each call, through a
 * textured program or, for atlas triangles inside the white block, a cheaper plain one.
 * start_build() and finish_build() come first, as draw() returns at once without a program;
 * build_plain() is optional. set_atlas() creates the atlas texture, and draw() brings it up to
 * date before walking the commands in order. Both programs share one vertex array, so their
 * attribute locations must agree, and begin() sets the GL state again after a scene view has run.
 */
#include "platform/render/gl_ui_pass.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

namespace engine {

namespace {

// A shape's colour, half size and corner radius are the same at each of its corners: flat,
// they cost a software rasteriser no interpolation, and its code generator (most of a cold
// start's first frame of UI on llvmpipe) less work.
constexpr const char* vertex_source = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_half;
layout(location = 5) in float a_radius;
uniform vec2 u_screen;
out vec2 v_uv;
flat out vec4 v_color;
out vec2 v_local;
flat out vec2 v_half;
flat out float v_radius;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_half = a_half;
    v_radius = a_radius;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The rounding takes d, the signed distance to the outline (negative inside), and fades alpha over
// one unit across it. With half size 10 x 10 and radius 4, the point (10, 0) gives q = (4, -6) and
// d = 4 - 4 = 0, so half the alpha; at (10.5, 0) none is left. Radius 0 skips the fade and keeps a
// hard edge.
constexpr const char* fragment_source = R"(
in vec2 v_uv;
flat in vec4 v_color;
in vec2 v_local;
flat in vec2 v_half;
flat in float v_radius;
uniform sampler2D u_texture;
uniform bool u_grey_alpha;
out vec4 frag_color;
void main() {
#ifdef PLAIN
    // Drawn from the atlas's white block, whose texels are all 1: the colour as it is. A
    // software rasteriser spends most of a UI pixel on the tap, and most UI pixels are plain.
    vec4 c = v_color;
#else
    vec4 t = texture(u_texture, v_uv);
    // The atlas keeps grey and alpha only; GLES has no texture swizzle to spread them.
    if (u_grey_alpha) t = t.rrrg;
    vec4 c = t * v_color;
#endif
    if (v_radius > 0.0) {
        vec2 q = abs(v_local) - (v_half - vec2(v_radius));
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - v_radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    frag_color = c;
}
)";

// Grey and alpha only, spread to grey, grey, grey, alpha by the shader: half the memory of
// RGBA, here and in the driver's copy.
GlTexture make_atlas_texture(glm::ivec2 size) {
    GlTexture t = make_gl_texture();
    glBindTexture(GL_TEXTURE_2D, t.get());
    // The null pointer only reserves storage: texels are undefined until upload_changes() writes
    // them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, size.x, size.y, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
}

}  // namespace

void GlUiPass::start_build(GlProgramCache& programs) {
    pending_ = programs.begin("ui", vertex_source, fragment_source);
}

// A failed build returns before any buffer is made and leaves program_ empty, which is what draw()
// tests.
bool GlUiPass::finish_build(GlProgramCache& programs, std::string& error) {
    program_ = programs.finish(pending_, error);
    if (!program_) return false;
    u_screen_ = glGetUniformLocation(program_.get(), "u_screen");
    u_texture_ = glGetUniformLocation(program_.get(), "u_texture");
    u_grey_alpha_ = glGetUniformLocation(program_.get(), "u_grey_alpha");

    vao_ = make_gl_vertex_array();
    vertices_ = make_gl_buffer();
    indices_ = make_gl_buffer();
    // The vertex array has to be bound first: it records the index buffer binding, and each
    // attribute records the vertex buffer bound when its pointer is set.
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attrib = [&](GLuint loc, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // The locations and component counts repeat the layout lines of vertex_source; a change to
    // UiVertex or to the shader has to be made in both places.
    attrib(0, 2, offsetof(UiVertex, position));
    attrib(1, 2, offsetof(UiVertex, uv));
    attrib(2, 4, offsetof(UiVertex, color));
    attrib(3, 2, offsetof(UiVertex, local));
    attrib(4, 2, offsetof(UiVertex, half_size));
    attrib(5, 1, offsetof(UiVertex, radius));
    // Unbound so that a later index buffer binding elsewhere does not replace the one recorded
    // here.
    glBindVertexArray(0);
    return true;
}

std::string GlUiPass::build_plain(GlProgramCache& programs) {
    if (plain_) return {};
    // Asked for every frame until it is built: its text is put together once.
    static const std::string plain_fragment = std::string("#define PLAIN\n") + fragment_source;
    // The same vertex source keeps the attribute locations equal, so vao_ serves this program too.
    std::string error = plain_.build(programs, "ui_plain", vertex_source, plain_fragment);
    // Looked up on the call that receives the program, since later calls return at the top.
    if (plain_) u_plain_screen_ = glGetUniformLocation(plain_.program().get(), "u_screen");
    return error;
}

void GlUiPass::set_atlas(const UiAtlas& atlas) {
    atlas_image_ = &atlas;
    // Only the parts that hold pixels go up, now and as sprites are painted; the rest is never
    // sampled.
    atlas_ = make_atlas_texture(atlas.size());
    // Comes last because it needs both the image pointer and the new texture.
    upload_changes();
}

void GlUiPass::upload_changes() {
    if (atlas_image_ == nullptr) return;
    const auto changes = atlas_image_->take_changes();
    if (changes.empty()) return;
    glBindTexture(GL_TEXTURE_2D, atlas_.get());
    // Texels are two bytes, so a row 3 wide takes 6 bytes; the default alignment of 4 would read 8
    // per row and skew the sprite.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const UiAtlas::Change& c : changes) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, c.at.x, c.at.y, c.at.width, c.at.height, GL_RG,
                        GL_UNSIGNED_BYTE, c.texels.data());
    }
}

void GlUiPass::begin(glm::vec2 screen) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program and are set on the current one, so each needs its own screen
    // size. The textured program goes second and stays current for u_texture_.
    if (plain_) {
        glUseProgram(plain_.program().get());
        glUniform2f(u_plain_screen_, screen.x, screen.y);
    }
    glUseProgram(program_.get());
    glUniform2f(u_screen_, screen.x, screen.y);
    glUniform1i(u_texture_, 0);
    // draw() binds textures without choosing a unit, so unit 0 has to be the active one.
    glActiveTexture(GL_TEXTURE0);
}

// Three corners inside the white block are enough: the block is a rectangle, so every uv
// interpolated between them is inside too. Needs atlas_image_ set, which draw() checks before
// calling.
bool GlUiPass::plain_triangle(const UiDrawList& list, std::uint32_t first) const {
    const UiAtlas::Region& white = atlas_image_->white();
    const glm::vec2 slack(1e-6f);
    for (std::uint32_t i = first; i < first + 3; ++i) {
        const glm::vec2 uv = list.vertices()[list.indices()[i]].uv;
        if (glm::any(glm::lessThan(uv, white.uv_min - slack)) ||
            glm::any(glm::greaterThan(uv, white.uv_max + slack))) {
            return false;
        }
    }
    return true;
}

std::optional<glm::vec4> GlUiPass::opaque_backdrop(const UiDrawList& list, glm::vec2 screen,
                                                   const UiAtlas::Region& white) {
    // Two triangles (0, 1, 2) and (0, 2, 3) of four corners in turn around a rectangle.
    constexpr std::uint32_t quad = 6;
    if (list.commands().empty()) return std::nullopt;
    const UiDrawList::Command& first = list.commands().front();
    // A view, another texture or a clip rectangle would give pixels that a clear to one colour
    // does not.
    if (first.view != nullptr || !first.texture.empty() || first.clipped ||
        first.index_count < quad) {
        return std::nullopt;
    }
    const auto indices = std::span(list.indices()).subspan(first.first_index, quad);
    const std::uint32_t base = indices[0];
    const std::uint32_t fan[quad] = {base, base + 1, base + 2, base, base + 2, base + 3};
    // The corners must be consecutive vertices, such as 8, 9, 10, 8, 10, 11 for base 8; the size
    // test keeps the four-vertex span below within the list.
    if (!std::equal(indices.begin(), indices.end(), fan) || base + 4 > list.vertices().size()) {
        return std::nullopt;
    }
    const auto corners = std::span(list.vertices()).subspan(base, 4);
    glm::vec2 lo = corners[0].position, hi = corners[0].position;
    for (const UiVertex& v : corners) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const UiVertex& v = corners[i];
        const glm::vec2 next = corners[(i + 1) % corners.size()].position;
        const bool on_corner = (v.position.x == lo.x || v.position.x == hi.x) &&
                               (v.position.y == lo.y || v.position.y == hi.y);
        // Around the rectangle, not across it.
        const bool along_a_side = (v.position.x == next.x) != (v.position.y == next.y);
        // The painter's corners may be a rounding off the region's edge.
        const glm::vec2 slack(1e-6f);
        // A clear has a single colour, and a radius above 0 would cut the corners away.
        const bool plain = v.color == corners[0].color && v.radius <= 0.0f &&
                           glm::all(glm::greaterThanEqual(v.uv, white.uv_min - slack)) &&
                           glm::all(glm::lessThanEqual(v.uv, white.uv_max + slack));
        // A step from (0, 0) to (800, 0) shares only y and passes; one to (800, 600) shares
        // neither coordinate and a repeated point shares both, so both fail.
        if (!on_corner || !along_a_side || !plain) return std::nullopt;
    }
    // The rectangle may reach past the screen but not fall short of it, and an alpha below 1 would
    // let the frame show through.
    if (corners[0].color.a < 1.0f || lo.x > 0.0f || lo.y > 0.0f || hi.x < screen.x ||
        hi.y < screen.y) {
        return std::nullopt;
    }
    return corners[0].color;
}

int GlUiPass::draw(const UiDrawList& list, glm::vec2 screen, GlTextureCache& textures,
                   UiViewDrawer* views, bool backdrop_cleared) {
    if (!program_) return 0;
    // Done before the empty check, so new sprites go up even on a frame that draws nothing.
    upload_changes();
    if (list.empty()) return 0;
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    // The index buffer needs no binding here, as the vertex array holds it; the vertex buffer
    // binding is not part of that array.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);

    begin(screen);

    int calls = 0;
    // The backdrop's two triangles lead the first command.
    std::uint32_t skip = backdrop_cleared ? 6 : 0;
    for (const UiDrawList::Command& c : list.commands()) {
        if (c.view != nullptr) {
            if (views == nullptr) continue;
            // Otherwise the clip of an earlier command would cut the view.
            glDisable(GL_SCISSOR_TEST);
            views->draw_view(*c.view, c.view_rect);
            // The scene pass left its own program, buffers and depth state behind.
            glBindVertexArray(vao_.get());
            glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
            begin(screen);
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, c.texture.empty() ? atlas_.get() : textures.get(c.texture));
        if (c.clipped) {
            // Rounded outwards, so partly covered pixels stay in: 10.3 to 20.6 becomes 10 to 21.
            // The vertex shader puts y = 0 at the bottom, as glScissor does, so nothing is
            // flipped.
            const glm::ivec2 lo(glm::floor(c.clip_min));
            const glm::ivec2 hi(glm::ceil(c.clip_max));
            glEnable(GL_SCISSOR_TEST);
            // A negative width or height is a GL error; an inverted clip becomes an empty one.
            glScissor(lo.x, lo.y, std::max(hi.x - lo.x, 0), std::max(hi.y - lo.y, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const std::uint32_t skipped = std::min(skip, c.index_count);
        // Only the first command drawn from the list's own triangles can hold the backdrop.
        skip = 0;
        if (skipped == c.index_count) continue;
        const std::uint32_t end = c.first_index + c.index_count;
        // In runs of plain and of textured triangles, in the list's order, as they blend.
        const bool split = plain_ && atlas_image_ != nullptr && c.texture.empty();
        // A run grows while triangles are of the same kind: plain, plain, textured makes two
        // draws, of 6 and 3 indices. Without a split the whole command is one draw.
        for (std::uint32_t at = c.first_index + skipped; at < end;) {
            const bool plain = split && plain_triangle(list, at);
            std::uint32_t run = at + 3;
            while (split && run < end && plain_triangle(list, run) == plain) run += 3;
            if (!split) run = end;
            if (plain) {
                glUseProgram(plain_.program().get());
            } else {
                glUseProgram(program_.get());
                // Set for each run because atlas and other textures share this program, and only
                // the atlas needs its two channels spread.
                glUniform1i(u_grey_alpha_, c.texture.empty() ? 1 : 0);
            }
            // The offset is in bytes: index 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run - at), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(at * sizeof(std::uint32_t)));
            ++calls;
            at = run;
        }
    }
    // Depth test and face culling stay off as begin() left them, so a later pass that needs them
    // has to enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
