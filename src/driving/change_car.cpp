/*
 * Swaps the player's vehicle for another from the cars list and points everything that follows the
 * vehicle at the new one. CarChange does the swap: it raises the loading screen if a level is
 * running, resets the gear control, hides the old car, hands over and shows the new one in its
 * place, then moves the selection mark. currentCar is the shared record of the choice, which
 * ColorSwatches also reads to pick its row.
 */
#include "driving/change_car.hpp"

#include <cstddef>
#include <string>

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "driving/tags.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "platform/base/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/loading.hpp"
#include "services/loading/loadingscreen.hpp"
#include "services/loading/mainloading.hpp"

namespace {

// Children of the gear control, as the vehicle controller builds it.
constexpr std::size_t forward_indicator = 3;
constexpr std::size_t reverse_indicator = 4;
constexpr std::size_t lever = 6;
constexpr std::size_t rear_view = 7;
constexpr std::size_t forward_button = 8;
constexpr std::size_t reverse_button = 9;

engine::SceneObject* child_of(engine::SceneObject* o, std::size_t i) {
    return o ? o->child(i) : nullptr;
}

void set_button(engine::SceneObject* o, bool interactable, bool shown) {
    if (auto* b = panel::component<engine::Button>(o)) b->set_interactable(interactable);
    panel::show(o, shown);
}

}  // namespace

void ChangeCar::on_create() {
    // Set ahead of the empty check, so the chooser can be found through _instance even with no
    // cars; car_in_use then returns nullptr.
    _instance = this;
    currentCar = 0;
    if (cars.empty()) return;
    hand_over(WIRED(cars).front());
    panel::show(cars.front());
    // The garage marks the car every start begins with.
    for (engine::SceneObject* mark : WIRED(selectors)) panel::hide(mark);
    if (!selectors.empty()) panel::show(selectors.front());
}

engine::SceneObject* ChangeCar::car_in_use() const {
    const int i = currentCar;
    // The index is static while the list belongs to this object, so it is checked against this
    // list: with two cars, index 2 gives nullptr.
    if (i < 0 || static_cast<std::size_t>(i) >= cars.size()) return nullptr;
    return WIRED(cars)[static_cast<std::size_t>(i)];
}

void ChangeCar::hand_over(engine::SceneObject* car) {
    if (Gamemng* gm = Gamemng::newinstance) {
        gm->car = car;
        gm->managerfailure = car;
        // Its screen may not have been up yet, so its current instance may not be set.
        if (auto* ml = panel::component<Mainloading>(WIRED_IN(gm, mainloadingscreen)))
            ml->car = car;
        // The revive offer's countdown ends the attempt of the vehicle in use.
        if (auto* countdown = panel::component<::loadingscreen>(WIRED_IN(gm, revivepanel))) {
            // No car, or a car without a Failure, clears the link instead of leaving the countdown
            // tied to the previous vehicle.
            countdown->failscript = car ? car->get_component<Failure>() : nullptr;
        }
    }
    if (Levelm* lm = Levelm::newinstance) lm->car = car;
    // The follow camera watches the vehicle in use, so the view never stays on a hidden car.
    if (engine::Camera* main = engine::Camera::main(scene())) {
        if (auto* follow = main->object().get_component<engine::FollowCamera>()) {
            follow->target = car;
        }
    }
}

bool ChangeCar::level_loaded() const {
    const Levelm* lm = Levelm::newinstance;
    if (lm && lm->enabled()) return true;
    // The main loading screen switches outcome detection on before the level manager.
    const engine::SceneObject* car = car_in_use();
    // This asks the car still in use, so CarChange has to call it before currentCar moves to the
    // new index.
    const auto* failure = car ? car->get_component<Failure>() : nullptr;
    return failure && failure->enabled();
}

// Puts the gear control in its forward state: lever at 0, forward indicator full, reverse
// indicator empty, rear view image off, and of the two buttons only reverse left to press. Without
// on-screen buttons or a gear control it changes nothing.
void ChangeCar::put_gear_forward() {
    engine::OnScreenButtons* buttons = engine::OnScreenButtons::current;
    engine::SceneObject* gear = buttons ? buttons->gear_control() : nullptr;
    if (!gear) return;
    if (auto* bar = panel::component<engine::ScrollBar>(child_of(gear, lever))) bar->set_value(0);
    set_button(child_of(gear, forward_button), false, false);
    set_button(child_of(gear, reverse_button), true, true);
    panel::set_enabled<engine::RawImage>(child_of(gear, rear_view), false);
    panel::set_fill(child_of(gear, forward_indicator), 1.0f);
    panel::set_fill(child_of(gear, reverse_indicator), 0.0f);
}

void ChangeCar::CarChange(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= cars.size()) {
        engine::log().error("CarChange: no vehicle " + std::to_string(i));
        return;
    }
    engine::SceneObject* next = WIRED(cars)[static_cast<std::size_t>(i)];
    // Must be read before currentCar is stored below. After that, car_in_use would give the new
    // car, and the old one would stay visible.
    engine::SceneObject* previous = car_in_use();
    // Only a level has a set-up to redo; in the menus the car shown is all that changes.
    if (level_loaded()) {
        if (Gamemng* gm = Gamemng::newinstance) {
            panel::show(WIRED_IN(gm, loadingscreen));
            panel::set_enabled<Loading>(WIRED_IN(gm, loadingscreen), true);
        }
    }
    put_gear_forward();
    if (engine::SceneObject* back = scene().find_by_tag(tags::back_camera)) {
        panel::set_enabled<engine::Camera>(back, false);
    }
    panel::hide(previous);
    hand_over(next);
    panel::show(next);
    // The new car takes the old one's position and rotation, so a swap in a level carries on from
    // the same spot. Choosing the car already in use just copies its pose onto itself.
    if (previous && next) {
        next->transform().set_position(previous->transform().position());
        next->transform().set_euler_angles(previous->transform().euler_angles());
    }
    for (engine::SceneObject* mark : WIRED(selectors)) panel::hide(mark);
    // A vehicle without a mark of its own leaves every mark hidden, but the swap still goes
    // through.
    if (static_cast<std::size_t>(i) < selectors.size()) {
        panel::show(selectors[static_cast<std::size_t>(i)]);
    }
    currentCar = i;
    CustomAnalytics::logDesignEvent("CarSelected" + std::to_string(i));
}

void ChangeCar::describe(engine::TypeInfo& t) {
    t.field("cars", &ChangeCar::cars);
    t.field("selectors", &ChangeCar::selectors);
    t.method("CarChange", &ChangeCar::CarChange);
}
