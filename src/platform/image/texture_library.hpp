#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/image/texture_image.hpp"

namespace engine {

// Textures painted in code, by id. Every one tiles seamlessly, so a floor can repeat it.
//   asphalt, concrete, grass, sand, painted_lines, parking_bays: the floors levels choose from;
//   checker: a grey check for tests and placeholders; white: a single white texel.
class TextureLibrary {
public:
    static std::optional<TextureImage> generate(std::string_view id);
    static const std::vector<std::string_view>& ids();
};

}  // namespace engine
