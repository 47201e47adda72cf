#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/texture_image.hpp"

namespace engine {

using TexturePainter = std::function<TextureImage()>;

// Textures painted in code, by id, each when asked for. Every one tiles seamlessly, so a
// floor can repeat it. The engine paints checker (a grey check for tests and placeholders)
// and white (a single white texel); a game adds its own (its floors) before anything draws,
// and they stay until the process ends.
class TextureLibrary {
public:
    // An id added again gets the new painter.
    static void add(std::string id, TexturePainter paint);
    static std::optional<TextureImage> generate(std::string_view id);
    static bool has(std::string_view id);
    // In the order added, the engine's first.
    static const std::vector<std::string_view>& ids();
};

}  // namespace engine
