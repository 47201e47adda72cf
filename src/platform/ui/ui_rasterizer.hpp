#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "platform/image/texture_image.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "platform/ui/ui_draw_list.hpp"

namespace engine {

// Draws a UI draw list on the CPU, as the GPU's UI pass does: the atlas sampled linearly,
// tinted, corners rounded, blended over what is below. It serves a first frame, which then
// needs no shader compiled: a software GL compiles the UI's first draw for longer than
// drawing it here takes.
class UiRasterizer {
public:
    // Whether every run of `list` draws from the atlas (no scene view, no other texture).
    static bool can_draw(const UiDrawList& list);

    // The atlas as painted so far: the given places over transparent texels. Texture
    // coordinates inside `solid` read opaque white without a look at the texels (the atlas's
    // white block, which plain panels are drawn from).
    UiRasterizer(glm::ivec2 atlas_size, std::span<const UiAtlas::Change> painted,
                 const UiAtlas::Region& solid = {});

    // Into a picture of `screen` pixels (rows from the top, the list's y up), cleared to
    // `clear`; the first `skip` indices are not drawn (a backdrop the clear stands for).
    TextureImage draw(const UiDrawList& list, glm::ivec2 screen, glm::vec3 clear,
                      std::uint32_t skip = 0) const;

private:
    struct FreeTexels {
        void operator()(std::uint8_t* p) const;
    };
    glm::vec4 sample(glm::vec2 uv) const;
    // The list's triangles over every other band of rows (`band` 0 or 1), or all (-1).
    void draw_band(const UiDrawList& list, std::uint32_t skip, int band, TextureImage& out) const;
    void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, glm::ivec2 lo,
                  glm::ivec2 hi, int band, TextureImage& out) const;

    glm::ivec2 size_{0};
    UiAtlas::Region solid_;
    // Zeroed by the system page by page as touched: most of the atlas is never painted.
    std::unique_ptr<std::uint8_t, FreeTexels> texels_;
};

}  // namespace engine
