#include "platform/vehicle/vehicle_controller.hpp"

#include "platform/scene/scene_object.hpp"

namespace engine {

VehicleController& VehicleController::equip(SceneObject& car) {
    return car.add_component<VehicleController>();
}
void VehicleController::set_gas_input(float value) {
    gas_input = value;
}
void VehicleController::start_engine() {
    engine_running_ = true;
}
void VehicleController::stop_engine() {
    engine_running_ = false;
}
void VehicleController::shift_forward() {
    reverse_ = false;
}
void VehicleController::shift_reverse() {
    reverse_ = true;
}
bool VehicleController::in_reverse() const {
    return reverse_;
}
float VehicleController::forward_speed() const {
    return 0.0f;
}
float VehicleController::rpm() const {
    return 0.0f;
}
bool VehicleController::indicator_lamp_on() const {
    return false;
}
void VehicleController::setup_sounds() {}
void VehicleController::on_create() {
    current = this;
}
void VehicleController::on_enable() {
    current = this;
}
void VehicleController::on_disable() {}
void VehicleController::on_update() {}
void VehicleController::on_late_update() {}
void VehicleController::on_destroy() {
    if (current == this) current = nullptr;
}
void VehicleController::before_fixed_step(float) {}

}  // namespace engine
