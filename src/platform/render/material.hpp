#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// How a surface is drawn: a colour in two paint slots, "_Color" (the main colour) and
// "_CandyColor" (the second paint of a car body; made with one colour, both slots hold it),
// an optional
// texture by id (a generated one such as a floor, tiled `tiling` times) and a name.
// Renderers share materials through `std::shared_ptr`, so swapping one in and out again
// (an obstacle blinking) is just assigning the pointer.
class Material {
public:
    static constexpr std::string_view color_slot = "_Color";
    static constexpr std::string_view candy_color_slot = "_CandyColor";

    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 candy_color{1.0f};
    std::string texture;  // empty: untextured
    glm::vec2 tiling{1.0f};
    // 0 lit by the sun, 1 shows its own colour brightly and through the haze (a finish zone).
    float glow = 0.0f;

    Material() = default;
    explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f), std::string texture = {})
        : name(std::move(name)), color(color), candy_color(color), texture(std::move(texture)) {}

    static std::shared_ptr<Material> make(std::string name, glm::vec4 color = glm::vec4(1.0f),
                                          std::string texture = {}) {
        return std::make_shared<Material>(std::move(name), color, std::move(texture));
    }

    // The paint slots by name; an unknown slot is ignored (false) and reads as white.
    bool set_color(std::string_view slot, const glm::vec4& value);
    glm::vec4 get_color(std::string_view slot) const;
    static bool has_slot(std::string_view slot);
    // The main texture, as a floor's texture is swapped per attempt.
    void set_texture(std::string id) { texture = std::move(id); }
};

}  // namespace engine
