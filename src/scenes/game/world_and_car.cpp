#include <cstddef>
#include <string>

#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/level_loader.hpp"
#include "driving/levelm.hpp"
#include "driving/lfc.hpp"
#include "driving/map_marks.hpp"
#include "driving/sinwave.hpp"
#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/checkforsounds.hpp"
#include "presentation/checkforwhichsound.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

namespace {

engine::AudioSource& add_sound(SceneObject& o, const std::string& clip, float length, bool loop) {
    auto& source = o.add_component<engine::AudioSource>();
    source.clip = {clip, length};
    source.loop = loop;
    return source;
}

// Each course culls its own obstacles and guide markers against the main camera; the
// culling starts when the course is first shown, so it finds that course's objects only.
void cull_course(SceneObject& course) {
    SceneObject* guide = course.child(0) ? course.child(0)->child(0) : nullptr;
    for (std::size_t i = 0; guide && i < guide->child_count(); ++i) {
        SceneObject* set = guide->child(i);
        for (std::size_t k = 0; k < set->child_count(); ++k) set->child(k)->set_tag("Scenery");
    }
    course.add_component<LFC>().ControlTag = "Finish";
    course.add_component<LFC>().ControlTag = "Scenery";
}

}  // namespace

void build_world(GameSceneParts& parts, const std::filesystem::path& levels_dir) {
    engine::Scene& scene = parts.scene;
    SceneObject& manager = scene.create_object("LevelManager");
    parts.levelm = &manager.add_component<Levelm>();
    parts.levelm->set_enabled(false);  // nothing of the level runs until a level is started
    auto& map_transforms = manager.add_component<Formaptransforms>();
    parts.gm->manager = &manager;
    parts.gm->lm = parts.levelm;

    // 400 m of ground, the plane mesh being 10 m across; the level picks its texture.
    SceneObject& floor = scene.create_object("Floor");
    floor.transform().set_local_scale({40.0f, 1.0f, 40.0f});
    auto ground = engine::Material::make("Ground", glm::vec4(1.0f), "asphalt");
    ground->tiling = glm::vec2(80.0f);
    floor.add_component<engine::MeshRenderer>(engine::MeshShape::plane, ground);
    auto& ground_collider = floor.add_component<engine::BoxCollider>();
    ground_collider.size = {10.0f, 0.2f, 10.0f};
    ground_collider.center = {0.0f, -0.1f, 0.0f};
    parts.levelm->floor = &floor;

    SceneObject& courses = scene.create_object("Courses");
    LevelTable table;
    std::string error;
    if (!build_levels(scene, levels_dir, courses, table, error)) {
        engine::log().error("The levels could not be read: " + error);
    }
    for (std::size_t i = 0; i < courses.child_count(); ++i) cull_course(*courses.child(i));
    table.install(*parts.levelm, map_transforms);
    parts.map_transforms = &map_transforms;
}

void build_car(GameSceneParts& parts) {
    engine::Scene& scene = parts.scene;
    SceneObject& car = scene.create_object("Car");
    car.set_tag("Player");

    SceneObject& body = scene.create_object("Body", &car);
    auto paint = engine::Material::make("CarPaint", {0.16f, 0.42f, 0.86f, 1.0f});
    paint->set_color(engine::Material::color_slot, {0.85f, 0.88f, 0.92f, 1.0f});
    body.add_component<engine::MeshRenderer>(engine::MeshShape::car, paint);
    SceneObject& wheels = scene.create_object("Wheels", &car);
    scene.create_object("Lights", &car);
    // The in-car view; the follow camera is the one normally in use.
    SceneObject& driver_view = scene.create_object("DriverCamera", &car);
    driver_view.transform().set_local_position({0.0f, 1.1f, 0.2f});
    driver_view.set_active(false);

    engine::VehicleController& controller = engine::VehicleController::equip(car);
    controller.gameplay_sound = &Checkforwhichsound::yessound.value();
    auto tyre = engine::Material::make("Tyre", {0.08f, 0.08f, 0.09f, 1.0f});
    const char* wheel_names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject& wheel = scene.create_object(wheel_names[i], &wheels);
        wheel.add_component<engine::MeshRenderer>(engine::MeshShape::wheel, tyre);
        controller.wheel_models[i] = &wheel;
    }
    driver_view.add_component<engine::Camera>().depth = 1;
    // The finish burst rises around the car where it stops; after child 3, the camera.
    scene.create_object("GreenHexagonZone", &car).add_component<engine::ParticleSystem>();

    parts.failure = &car.add_component<Failure>();
    parts.failure->set_enabled(false);
    parts.gm->car = &car;
    parts.gm->managerfailure = &car;
}

void build_cameras(GameSceneParts& parts) {
    Gamemng* gm = parts.gm;
    gm->orgcam = &parts.scene.create_object("Main Camera");
    gm->orgcam->set_tag(engine::Camera::main_tag);
    gm->orgcam->add_component<engine::Camera>();
    gm->orgcam->add_component<engine::FollowCamera>().target = gm->car;

    gm->newcam = &parts.scene.create_object("MapCamera");
    gm->newcam->add_component<engine::Camera>().depth = 2;
    parts.map_transforms->mapcamera = gm->newcam;
    auto& marks = gm->newcam->add_component<MapMarks>();
    SceneObject& car_mark = parts.scene.create_object("MapCarMark");
    car_mark.add_component<engine::MeshRenderer>(
        engine::MeshShape::arrow, engine::Material::make("MapCarMark", {1.0f, 0.85f, 0.1f, 1.0f}));
    car_mark.set_active(false);
    marks.carmark = &car_mark;
    SceneObject& finish_mark = parts.scene.create_object("MapFinishMark");
    auto chequer = engine::Material::make("MapFinishMark", glm::vec4(1.0f), "checker");
    chequer->tiling = glm::vec2(2.0f);
    finish_mark.add_component<engine::MeshRenderer>(engine::MeshShape::box, chequer);
    finish_mark.set_active(false);
    marks.finishmark = &finish_mark;

    // The intro view sweeps round the car for a moment before play starts.
    SceneObject& intro = parts.scene.create_object("IntroCamera");
    intro.add_component<engine::Camera>().depth = 3;
    intro.add_component<Sinwave>();
    intro.set_active(false);
    gm->animcam = &intro;
}

void build_sounds(GameSceneParts& parts) {
    engine::Scene& scene = parts.scene;
    SceneObject& music = scene.create_object("MainMenuAudio");
    parts.gm->mainmenuaudio = &add_sound(music, "main_menu_music", 48.0f, true);

    // The gameplay tracks play once each, so the switcher draws a new one when a track ends.
    SceneObject& tracks = scene.create_object("Music");
    auto& switcher = tracks.add_component<Checkforsounds>();
    switcher.mainmenusound = &music;
    for (int i = 0; i < engine::SoundBank::gameplay_music_count; ++i) {
        SceneObject& track = scene.create_object("Track" + std::to_string(i), &tracks);
        const engine::AudioClip clip = engine::SoundBank::gameplay_music(i);
        engine::AudioSource& source = add_sound(track, clip.name, clip.length, false);
        source.play_on_awake = true;
        track.set_active(false);
        switcher.audios.push_back(&track);
    }
    parts.music = &switcher;

    SceneObject& reverse = scene.create_object("Audio Source Reverse");
    add_sound(reverse, "reverse_beep", 0.6f, true);

    SceneObject& crash = scene.create_object("CrashSound");
    SceneObject& finish = scene.create_object("FinishSound");
    parts.failure->sounds = {&add_sound(crash, "crash", 1.2f, false),
                             &add_sound(finish, "finish_fanfare", 2.0f, false)};
}

}  // namespace game_scene
