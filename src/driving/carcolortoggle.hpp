#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.hpp"
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class MeshRenderer;
class SceneObject;
}  // namespace engine

// Paints a vehicle body in the stored colour each time it is enabled; a colour button
// stores a new one, and the body repaints on its next frame.
class Carcolortoggle final : public engine::Component {
public:
    static constexpr int colour_count = 5;  // yellow, red, blue, white, black

    std::vector<glm::vec4> uppercolor;                 // "_Color" per colour index
    std::vector<glm::vec4> lowercolor;                 // "_CandyColor" per colour index
    std::vector<engine::SceneObject*> selectedsprite;  // the mark of each colour button
    engine::SceneObject* carmesh = nullptr;            // the painted body

    engine::MeshRenderer* myRend = nullptr;
    std::vector<std::shared_ptr<engine::Material>> materials;
    bool colorchecked = false;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;

    void onyellow();
    void onred();
    void onblue();
    void onwhite();
    void onblack();

private:
    void choose(int colour, const char* event);
    void apply_colour();
};
