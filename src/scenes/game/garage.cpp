#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "driving/carcolortoggle.hpp"
#include "driving/change_car.hpp"
#include "driving/color_swatches.hpp"
#include "flow/gamemng.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scene_view.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/menus/showroom.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

namespace {

// The garage's colours, in colour index order.
struct Swatch {
    const char* name;
    glm::vec4 color;
};
constexpr Swatch swatches_of_colour[] = {
    {"Yellow", {0.96f, 0.78f, 0.12f, 1.0f}}, {"Red", {0.86f, 0.12f, 0.12f, 1.0f}},
    {"Blue", {0.16f, 0.42f, 0.86f, 1.0f}},   {"White", {0.93f, 0.94f, 0.95f, 1.0f}},
    {"Black", {0.09f, 0.09f, 0.11f, 1.0f}},
};

Carcolortoggle* paint_of(SceneObject* car) {
    SceneObject* body = car ? car->child(0) : nullptr;
    return body ? body->get_component<Carcolortoggle>() : nullptr;
}

// Far from every course, each garage model stands on its own plinth with a camera of its
// own, which only the garage's card shows.
engine::Camera& garage_camera(GameSceneParts& parts, std::size_t model) {
    const glm::vec3 at{5000.0f + 40.0f * static_cast<float>(model), 0.0f, 0.0f};
    build_display_car(parts, model, at);
    SceneObject& plinth = parts.scene.create_object("GaragePlinth");
    plinth.transform().set_position(at - glm::vec3(0.0f, 0.05f, 0.0f));
    plinth.transform().set_local_scale({6.0f, 0.1f, 6.0f});
    plinth.add_component<engine::MeshRenderer>(
        engine::MeshShape::cylinder, engine::Material::make("Plinth", {0.32f, 0.35f, 0.4f, 1.0f}));
    SceneObject& eye = parts.scene.create_object("GarageCamera");
    const glm::vec3 from = at + glm::vec3(3.8f, 2.0f, 4.6f);
    const glm::vec3 look = at + glm::vec3(0.0f, 0.6f, 0.0f);
    eye.transform().set_position(from);
    eye.transform().set_rotation(glm::quatLookAtLH(glm::normalize(look - from), {0, 1, 0}));
    auto& camera = eye.add_component<engine::Camera>();
    camera.ui_view_only = true;
    camera.field_of_view = 34.0f;
    camera.far_clip = 60.0f;
    return camera;
}

// The round swatches under a car's picture, one per colour, each ringed so that the
// white and the black stand out against the sky and the plinth.
SceneObject& swatch_row(UiBuilder& ui, SceneObject& card, ColorSwatches& swatches) {
    SceneObject& row = ui.group(card, "Swatches", UiPlace::at(top, {0, -128}, {178, 34}));
    for (std::size_t k = 0; k < std::size(swatches_of_colour); ++k) {
        const Swatch& swatch = swatches_of_colour[k];
        const float x = 34.0f * (static_cast<float>(k) - 2.0f);
        SceneObject& ring =
            ui.panel(row, std::string("Swatch") + swatch.name,
                     UiPlace::at(center, {x, 0}, {30, 30}), colors::dialog, "circle");
        const int colour = static_cast<int>(k);
        ring.add_component<engine::Button>().add_listener(
            [&swatches, colour] { swatches.onswatch(colour); });
        SceneObject& paint = ui.panel(ring, "Paint", UiPlace::fill(3.0f), swatch.color, "circle");
        paint.get_component<engine::Image>()->raycast_target = false;
    }
    row.set_active(false);
    return row;
}

// Far from every course and from the garage's plinths, the car in use turns on a stand
// drawn over the menu's plain backdrop, framed to sit between the title and the Play
// button at any window shape (the view keeps its vertical angle). Without a sky or a room
// the view costs only the pixels of the car and its stand.
void build_showroom(GameSceneParts& parts, SceneObject& menu) {
    const glm::vec3 at{6000.0f, 0.0f, 0.0f};
    engine::Scene& scene = parts.scene;
    auto put = [&](const char* name, engine::MeshShape shape, glm::vec4 colour, glm::vec3 where,
                   glm::vec3 scale) {
        SceneObject& o = scene.create_object(name);
        o.transform().set_position(at + where);
        o.transform().set_local_scale(scale);
        o.add_component<engine::MeshRenderer>(shape, engine::Material::make(name, colour));
    };
    put("ShowroomStand", engine::MeshShape::cylinder, {0.3f, 0.33f, 0.4f, 1.0f}, {0, 0.04f, 0},
        {6.4f, 0.08f, 6.4f});
    put("ShowroomStandRim", engine::MeshShape::cylinder, {0.98f, 0.55f, 0.1f, 1.0f}, {0, 0.02f, 0},
        {6.8f, 0.04f, 6.8f});

    // On the menu's own backdrop, so it draws over the plain panel and under every button.
    auto& room = menu.add_component<Showroom>();
    for (std::size_t i = 0; i < car_model_count(); ++i) {
        SceneObject& car = build_display_car(parts, i, at + glm::vec3(0.0f, 0.08f, 0.0f));
        // A dark patch where the car stands, since views in the menu draw no shadows.
        SceneObject& patch = scene.create_object("ShowroomShadow", &car);
        patch.transform().set_local_position({0.0f, 0.005f, 0.0f});
        patch.transform().set_local_scale({2.3f, 0.01f, 4.8f});
        patch.add_component<engine::MeshRenderer>(
            engine::MeshShape::cylinder,
            engine::Material::make("ShowroomShadow", {0.16f, 0.17f, 0.21f, 1.0f}));
        car.set_active(false);
        room.cars.push_back(&car);
    }
    SceneObject& eye = scene.create_object("ShowroomCamera");
    const glm::vec3 from = at + glm::vec3(0.0f, 3.0f, 13.0f);
    const glm::vec3 look = at + glm::vec3(0.0f, -0.9f, 0.0f);
    eye.transform().set_position(from);
    eye.transform().set_rotation(glm::quatLookAtLH(glm::normalize(look - from), {0, 1, 0}));
    auto& camera = eye.add_component<engine::Camera>();
    camera.ui_view_only = true;
    camera.field_of_view = 40.0f;
    camera.far_clip = 80.0f;
    camera.shadows = false;
    camera.draws_sky = false;
    menu.add_component<engine::SceneView>().camera = &camera;
}

}  // namespace

void frame_showroom(GameSceneParts& parts) {
    SceneObject& menu = *parts.gm->MainMenu;
    // The whole menu in a wide window; upright, a band of its own between the title and
    // Play, which the car, framed for a wide view, fills as it fills a wide window.
    SceneObject& frame = UiBuilder::upright(parts.ui.group(menu, "ShowroomFrame", UiPlace::fill()),
                                            UiPlace::at(top, {0, -890}, {1080, 900}));
    menu.get_component<engine::SceneView>()->frame = frame.get_component<engine::RectTransform>();
}

// "Your car": a card for each player car and the five colours, which the card of the car
// in use also shows as swatches. A card chooses its car; a colour paints the car in use,
// which the others take up when they are next shown.
void build_garage(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    // Play hides this for good, so nothing the menu shows again may live in it: the garage
    // is the menu's own, shown and hidden with it (it joins the menu once the scene is built).
    parts.gm->OP2 = &ui.group(canvas, "OP2", UiPlace::at(bottom, {0, 250}, {900, 205}));
    SceneObject& op2 =
        ui.panel(canvas, "Garage", UiPlace::at(bottom, {0, 250}, {900, 205}), colors::dialog);
    // Upright, above the bottom row rather than between its buttons.
    UiBuilder::upright(op2, UiPlace::at(bottom, {0, 392}, {900, 205}));
    parts.garage = &op2;
    ui.label(op2, "Text", UiPlace::at(center, {300, 62}, {260, 50}), ui_text("your_car"), 36,
             colors::text, true);

    SceneObject& chooser_object = parts.scene.create_object("VehicleChooser");
    chooser_object.set_active(false);
    auto& chooser = chooser_object.add_component<ChangeCar>();
    chooser.cars = parts.cars;
    // Added once its rows exist, so that its first enable shows the row of the car in use.
    SceneObject& picker = parts.scene.create_object("ColourPicker");
    picker.set_active(false);
    auto& swatches = picker.add_component<ColorSwatches>();
    for (std::size_t i = 0; i < parts.cars.size(); ++i) {
        const int index = static_cast<int>(i);
        const float x = -345.0f + 200.0f * static_cast<float>(i);
        SceneObject& card =
            ui.button(op2, "Car" + std::to_string(i + 1), UiPlace::at(center, {x, 0}, {190, 185}),
                      "", colors::screen, [&chooser, index] { chooser.CarChange(index); });
        // The car in use is framed in gold, a bar along each side just outside its card.
        SceneObject& mark = ui.group(card, "Selected", UiPlace::fill(-8.0f));
        const UiPlace sides[] = {
            {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -4.0f}, {0.0f, 8.0f}},
            {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 4.0f}, {0.0f, 8.0f}},
            {{0.0f, 0.0f}, {0.0f, 1.0f}, {4.0f, 0.0f}, {8.0f, 0.0f}},
            {{1.0f, 0.0f}, {1.0f, 1.0f}, {-4.0f, 0.0f}, {8.0f, 0.0f}},
        };
        for (const UiPlace& side : sides) {
            ui.panel(mark, "Frame", side, colors::gold, "")
                .get_component<engine::Image>()
                ->raycast_target = false;
        }
        mark.set_active(false);
        chooser.selectors.push_back(&mark);
        SceneObject& view = ui.group(card, "View", UiPlace::at(top, {0, -58}, {178, 104}));
        view.add_component<engine::SceneView>().camera = &garage_camera(parts, i);
        parts.garage_views.push_back(&view);
        ui.label(card, "Name", UiPlace::at(bottom, {0, 20}, {180, 34}), parts.cars[i]->name(), 26,
                 colors::text, true);
        swatches.rows.push_back(&swatch_row(ui, card, swatches));
    }

    // The car behind the menu is painted with the cards' cars.
    build_showroom(parts, *parts.gm->MainMenu);
    swatches.previews = parts.garage_paints;

    std::vector<SceneObject*> marks;
    for (std::size_t k = 0; k < std::size(swatches_of_colour); ++k) {
        const Swatch& swatch = swatches_of_colour[k];
        const float x =
            k < 3 ? 242.0f + 58.0f * static_cast<float>(k) : 271.0f + 58.0f * (k - 3.0f);
        const float y = k < 3 ? 5.0f : -58.0f;
        const int colour = static_cast<int>(k);
        SceneObject& button = ui.button(op2, std::string("Colour") + swatch.name,
                                        UiPlace::at(center, {x, y}, {52, 52}), "", swatch.color,
                                        [&swatches, colour] { swatches.onswatch(colour); });
        SceneObject& check = ui.panel(button, "Selected", UiPlace::fill(8.0f),
                                      k == 3 ? colors::screen : colors::text, "check");
        check.get_component<engine::Image>()->raycast_target = false;
        check.set_active(false);
        marks.push_back(&check);
    }
    for (SceneObject* car : parts.cars) {
        if (Carcolortoggle* paint = paint_of(car)) paint->selectedsprite = marks;
    }
    chooser_object.set_active(true);
    picker.set_active(true);
}

}  // namespace game_scene
