/*
 * Refuses an empty picture, then hands the tightly packed rows, four bytes a pixel, to
 * stb_image_write; either failure sets `error` and returns false, and success leaves `error`
 * untouched.
 */
#include "platform/render/png_file.hpp"

#include <stb_image_write.h>

namespace engine {

bool write_png(const std::string& path, const TextureImage& image, std::string& error) {
    if (image.empty()) {
        error = path + ": nothing to write, the picture is empty";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

}  // namespace engine
