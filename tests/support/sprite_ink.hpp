#pragma once
#include "platform/image/texture_image.hpp"

namespace test_support {

// How a painted sprite's texels fall: mostly ink, clear, or not grey. The UI atlas keeps a
// grey level and an alpha a texel, so a coloured sprite would lose its colour there; one all
// ink or all blank is a broken painter.
struct SpriteInk {
    int inked = 0;     // alpha above a half
    int clear = 0;     // alpha under a tenth
    int coloured = 0;  // red, green and blue not all equal

    static SpriteInk of(const engine::TextureImage& img) {
        SpriteInk ink;
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
            ink.inked += img.rgba[i + 3] > 127 ? 1 : 0;
            ink.clear += img.rgba[i + 3] < 26 ? 1 : 0;
            ink.coloured +=
                img.rgba[i] != img.rgba[i + 1] || img.rgba[i] != img.rgba[i + 2] ? 1 : 0;
        }
        return ink;
    }
};

}  // namespace test_support
