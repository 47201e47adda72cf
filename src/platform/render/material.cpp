/*
 * Maps the two paint slot names to the material's colour fields; all three methods compare against
 * the same names, so a new slot has to be added to each.
 */
#include "platform/render/material.hpp"

namespace engine {

bool Material::has_slot(std::string_view slot) {
    return slot == color_slot || slot == candy_color_slot;
}

bool Material::set_color(std::string_view slot, const glm::vec4& value) {
    if (slot == color_slot) {
        color = value;
        return true;
    }
    if (slot == candy_color_slot) {
        candy_color = value;
        return true;
    }
    return false;
}

glm::vec4 Material::get_color(std::string_view slot) const {
    if (slot == color_slot) return color;
    if (slot == candy_color_slot) return candy_color;
    return glm::vec4(1.0f);
}

}  // namespace engine
