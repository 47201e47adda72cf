#pragma once
#include <string>

#include "platform/image/texture_image.hpp"

namespace engine {

// Writes the picture as an 8-bit RGBA PNG; on failure `error` names the file.
bool write_png(const std::string& path, const TextureImage& image, std::string& error);

}  // namespace engine
