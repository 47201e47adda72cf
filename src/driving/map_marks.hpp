#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// Sits on the map camera: while the map is shown, marks where the car is and where the
// finish is, large enough to read from the height the map looks down from, and draws the
// whole course, whatever the driving camera had culled. The camera looks straight down from
// as low as lets the whole course (and the car) fit the window of the moment, the course's
// long side along the window's long side, clear of the map's title and its DRIVE button.
class MapMarks final : public engine::Component {
public:
    // Shares of the window the course may fill across and up: the title and the DRIVE
    // button take the top and bottom strips.
    static constexpr float fill_across = 0.9f;
    static constexpr float fill_up = 0.7f;

    engine::SceneObject* carmark = nullptr;     // points the way the car faces
    engine::SceneObject* finishmark = nullptr;  // covers the finish zone

    // Script names of the designer fields.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_late_update() override;
    void on_disable() override;

    // Puts the camera over `course` (the root of a shown course) for its current aspect.
    void fit(const engine::SceneObject& course);

private:
    float fitted_aspect_ = 0.0f;
    // Metres of ground per metre of mark: marks grow with the height the map looks from.
    float mark_scale() const;
    void place_car_mark();
};
