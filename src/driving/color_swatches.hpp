#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

class Carcolortoggle;

// The colour swatches on the garage card of the car in use. A tap on one is the colour
// button of that index, and the garage's models repaint along with the car.
class ColorSwatches final : public engine::Component {
public:
    std::vector<engine::SceneObject*> rows;  // the swatches on each car's card, by vehicle index
    std::vector<Carcolortoggle*> previews;   // the garage's models of the cars

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_update() override;

    // Colour index 0 yellow, 1 red, 2 blue, 3 white, 4 black; others are ignored.
    void onswatch(int colour);

private:
    void show_row(int car);
    int shown_ = -1;
};
