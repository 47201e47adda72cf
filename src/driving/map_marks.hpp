#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
}  // namespace engine

// Sits on the map camera: while the map is shown, marks where the car is and where the
// finish is, large enough to read from the height the map looks down from, and draws the
// whole course, whatever the driving camera had culled.
class MapMarks final : public engine::Component {
public:
    engine::SceneObject* carmark = nullptr;     // points the way the car faces
    engine::SceneObject* finishmark = nullptr;  // covers the finish zone

    // Script names of the designer fields.
    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_late_update() override;
    void on_disable() override;

private:
    // Metres of ground per metre of mark: marks grow with the height the map looks from.
    float mark_scale() const;
    void place_car_mark();
};
