/*
 * Turns the model of the vehicle in use and swaps it when ChangeCar::currentCar changes. show
 * keeps shown_ as either an index within cars or -1, and on_update turns a model only for the
 * former.
 */
#include "presentation/menus/showroom.hpp"

#include <cmath>
#include <cstddef>

#include "driving/change_car.hpp"
#include "flow/unset_references.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"

void Showroom::on_enable() {
    shown_ = -1;
    show(ChangeCar::currentCar);
}

void Showroom::on_update() {
    if (ChangeCar::currentCar != shown_) show(ChangeCar::currentCar);
    angle_ = std::fmod(angle_ + YSpeed * scene().time().delta_time(), 360.0f);
    if (shown_ >= 0) {
        cars[static_cast<std::size_t>(shown_)]->transform().set_local_euler_angles(
            {0.0f, angle_, 0.0f});
    }
}

void Showroom::show(int car) {
    const bool known = car >= 0 && static_cast<std::size_t>(car) < cars.size();
    // With three cars, an index of 5 becomes -1, which equals no i in the loop, so every model is
    // hidden.
    shown_ = known ? car : -1;
    const std::vector<engine::SceneObject*>& list = WIRED(cars);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != nullptr) list[i]->set_active(static_cast<int>(i) == shown_);
    }
}

void Showroom::describe(engine::TypeInfo& t) {
    t.field("cars", &Showroom::cars);
    t.field("YSpeed", &Showroom::YSpeed);
}
