/*
 * Stores float colours as four bytes per pixel, row by row, and reads them back. Coordinates
 * outside the picture are ignored on writing and read as transparent black, so callers need no
 * bounds checks.
 */
#include "platform/image/texture_image.hpp"

#include <algorithm>

namespace engine {

void TextureImage::set(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    for (int i = 0; i < 4; ++i) {
        // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, where truncation would give
        // 127.
        p[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

glm::vec4 TextureImage::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

glm::vec4 TextureImage::average() const {
    if (empty()) return glm::vec4(0.0f);
    glm::dvec4 sum(0.0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        sum += glm::dvec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
    return glm::vec4(sum / (static_cast<double>(width) * height * 255.0));
}

}  // namespace engine
