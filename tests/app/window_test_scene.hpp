/*
 * Builds whole scenes in code for tests that need something to draw: one is a lit 3D course with a
 * HUD over it, the other a screen of UI alone. Both functions take a scene the caller owns and add
 * objects to it, so a second call on the same scene adds a second set. Widgets below a canvas go
 * through one helper, which makes and places the object and hands it back for its image, label or
 * button. Positions and sizes are fixed numbers, so the same obstacle count gives the same layout.
 */
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/camera.hpp"
#include "platform/render/directional_light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/art/game_art.hpp"

// A course like a level's, in the game's art: a textured floor, `obstacles` cones and barriers
// in rows ahead of a car, a sun, a camera behind the car and a HUD with a label, buttons and a
// radial fill. build() puts the art in the engine's libraries; a course built inside a
// window's loop needs it there before the window opens, as the UI atlas is laid out then.
namespace window_test_scene {

// `anchor` picks a point of the parent as a fraction, with (1, 1) the top right corner, and `pos`
// is the offset from it with y upward, which is why widgets at the top have a negative y. The
// object has a rect but no image or label until the caller adds one.
inline engine::SceneObject& ui(engine::Scene& s, engine::SceneObject& parent, const char* name,
                               glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    engine::SceneObject& o = s.create_object(name, &parent);
    o.add_component<engine::RectTransform>().place(anchor, pos, size);
    return o;
}

inline void build(engine::Scene& s, int obstacles) {
    GameArt::add_to_engine();
    engine::SceneObject& floor = s.create_object("Floor");
    floor.transform().set_local_scale({30.0f, 1.0f, 30.0f});
    auto floor_material = engine::Material::make("Floor", glm::vec4(1.0f), "asphalt");
    floor_material->tiling = glm::vec2(40.0f);
    floor.add_component<engine::MeshRenderer>(engine::MeshShape::plane, floor_material);

    auto cone_material = engine::Material::make("Cone", {1.0f, 0.45f, 0.05f, 1.0f});
    auto barrier_material = engine::Material::make("Barrier", {0.85f, 0.1f, 0.1f, 1.0f});
    for (int i = 0; i < obstacles; ++i) {
        // Every third one, counting from the first, is a barrier: 0, 3 and 6 are barriers, while
        // 1, 2, 4 and 5 are cones.
        const bool cone = i % 3 != 0;
        // Even indices go to negative x and odd ones to positive x, 2.5 to 6.5 from the middle: 0
        // lands at -2.5, 1 at 3.5, 4 at -6.5 and 5 at 2.5. No centre comes nearer than 2.5, which
        // leaves a lane ahead of the car.
        const float side = (i % 2 == 0 ? -1.0f : 1.0f) * (2.5f + static_cast<float>(i % 5));
        engine::SceneObject& o = s.create_object(cone ? "Cone" : "Barrier");
        o.transform().set_local_position({side, cone ? 0.0f : 0.5f, 4.0f + i * 0.9f});
        if (cone) {
            o.add_component<engine::MeshRenderer>(GameArt::mesh(GameMesh::cone), cone_material);
        } else {
            o.transform().set_local_scale({2.0f, 1.0f, 0.5f});
            o.add_component<engine::MeshRenderer>(engine::MeshShape::box, barrier_material);
        }
    }

    engine::SceneObject& car = s.create_object("Car");
    car.set_tag("Player");
    auto paint = engine::Material::make("CarPaint");
    paint->set_color("_Color", {0.15f, 0.35f, 0.95f, 1.0f});
    paint->set_color("_CandyColor", {0.95f, 0.95f, 1.0f, 1.0f});
    car.add_component<engine::MeshRenderer>(GameArt::mesh(GameMesh::car), paint);
    // The wheels are children of the car, so these are offsets from it, and the two loops give its
    // four corners.
    for (float x : {-0.75f, 0.75f}) {
        for (float z : {-1.25f, 1.25f}) {
            engine::SceneObject& w = s.create_object("Wheel", &car);
            w.transform().set_local_position({x, 0.33f, z});
            w.add_component<engine::MeshRenderer>(GameArt::mesh(GameMesh::wheel));
        }
    }

    engine::SceneObject& sun = s.create_object("Sun");
    sun.transform().set_local_euler_angles({50.0f, -30.0f, 0.0f});
    sun.add_component<engine::DirectionalLight>();

    engine::SceneObject& cam = s.create_object("Camera");
    cam.set_tag(engine::Camera::main_tag);
    cam.transform().set_local_position({0.0f, 3.2f, -7.5f});
    // From 3.2 up, a 14 degree tilt meets the floor about 12.8 ahead, near z = 5.3, so the view
    // centres on the first obstacles and not on the car at the origin.
    cam.transform().set_local_euler_angles({14.0f, 0.0f, 0.0f});
    cam.add_component<engine::Camera>();

    engine::SceneObject& canvas = s.create_object("Canvas");
    canvas.add_component<engine::RectTransform>().stretch();
    canvas.add_component<engine::Canvas>();
    engine::SceneObject& top = ui(s, canvas, "TopBar", {0.5f, 1.0f}, {0, -70}, {900, 110});
    auto& bar = top.add_component<engine::Image>();
    bar.color = {0.05f, 0.07f, 0.12f, 0.85f};
    bar.corner_radius = 30.0f;
    engine::SceneObject& label = ui(s, top, "Level", {0.5f, 0.5f}, {0, 0}, {860, 100});
    auto& text = label.add_component<engine::TextLabel>();
    text.text = "LEVEL 12";
    text.font_size = 72.0f;
    text.bold = true;

    const char* icons[] = {"pause", "restart", "map"};
    for (int i = 0; i < 3; ++i) {
        // The icons step 170 to the left, at x = -90, -260 and -430, which leaves 30 between
        // widgets 140 wide.
        engine::SceneObject& b =
            ui(s, canvas, icons[i], {1.0f, 1.0f}, {-90.0f - 170.0f * i, -90.0f}, {140, 140});
        auto& img = b.add_component<engine::Image>();
        img.sprite = icons[i];
        img.color = {1.0f, 0.6f, 0.1f, 1.0f};
        b.add_component<engine::Button>();
    }
    engine::SceneObject& gas = ui(s, canvas, "Gas", {1.0f, 0.0f}, {-170, 180}, {200, 300});
    auto& gas_image = gas.add_component<engine::Image>();
    gas_image.color = {0.2f, 0.7f, 0.35f, 1.0f};
    gas_image.corner_radius = 24.0f;
    // Set by hand, as no pointer holds it down here.
    gas.add_component<engine::Button>().pressed = true;
    engine::SceneObject& lamp = ui(s, canvas, "Lamp", {0.0f, 0.0f}, {150, 150}, {180, 180});
    auto& lamp_image = lamp.add_component<engine::Image>();
    lamp_image.sprite = "gear_lamp";
    lamp_image.color = {0.95f, 0.3f, 0.2f, 1.0f};
    lamp_image.fill_method = engine::FillMethod::radial;
    lamp_image.fill_amount = 0.7f;
}

inline constexpr glm::vec3 start_screen_backdrop{0.05f, 0.07f, 0.12f};

// The start-up screen: UI only, as the game's first scene is.
inline void build_start_screen(engine::Scene& s) {
    // No sprite or game mesh is named here, so unlike build() this does not add the game's art.
    engine::SceneObject& canvas = s.create_object("Canvas");
    canvas.add_component<engine::RectTransform>().stretch();
    canvas.add_component<engine::Canvas>();
    auto& backdrop = ui(s, canvas, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1920, 1080})
                         .add_component<engine::Image>();
    backdrop.color = glm::vec4(start_screen_backdrop, 1.0f);
    auto& title = ui(s, canvas, "Title", {0.5f, 0.5f}, {0, 100}, {1400, 200})
                      .add_component<engine::TextLabel>();
    title.text = "CONE DRIVE";
    title.font_size = 140.0f;
    title.bold = true;
    engine::SceneObject& bar = ui(s, canvas, "Bar", {0.5f, 0.5f}, {0, -150}, {900, 40});
    auto& fill = bar.add_component<engine::Image>();
    fill.fill_method = engine::FillMethod::horizontal;
    fill.fill_amount = 0.3f;
}

}  // namespace window_test_scene
