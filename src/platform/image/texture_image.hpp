#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA8 picture in memory, rows from the top.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    TextureImage() = default;
    TextureImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {}
    // A picture with each texel's colour from `color_at(x, y)`.
    template <class F>
    static TextureImage painted(int w, int h, F&& color_at) {
        TextureImage img(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) img.set(x, y, color_at(x, y));
        }
        return img;
    }
    bool empty() const { return width <= 0 || height <= 0; }
    void set(int x, int y, const glm::vec4& c);
    glm::vec4 get(int x, int y) const;
    // The mean colour, for checks that a picture is what it claims to be.
    glm::vec4 average() const;
};

}  // namespace engine
