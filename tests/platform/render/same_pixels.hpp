#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

// Exit codes of a child that draws one picture two ways: 0 alike, 4 a way could not draw,
// 10 the pixels differed.
namespace same_pixels {

// The bound framebuffer's `size` pixels, RGBA from the bottom row.
inline std::vector<std::uint8_t> read(glm::ivec2 size) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// `draw(second)` draws the picture into the bound framebuffer, returning false if it could
// not; each way is read back after it.
inline int compare(glm::ivec2 size, const std::function<bool(bool second)>& draw) {
    std::vector<std::uint8_t> ways[2];
    for (int i = 0; i < 2; ++i) {
        if (!draw(i == 1)) return 4;
        ways[i] = read(size);
    }
    return ways[0] == ways[1] ? 0 : 10;
}

}  // namespace same_pixels
