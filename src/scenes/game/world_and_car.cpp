#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "driving/carcolortoggle.hpp"
#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/level_loader.hpp"
#include "driving/levelm.hpp"
#include "driving/lfc.hpp"
#include "driving/map_marks.hpp"
#include "driving/sinwave.hpp"
#include "driving/tags.hpp"
#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/art/car_model.hpp"
#include "presentation/art/game_art.hpp"
#include "presentation/sound/checkforsounds.hpp"
#include "presentation/sound/checkforwhichsound.hpp"
#include "scenes/game/game_scene_parts.hpp"

namespace game_scene {

namespace {

// Names and lengths come from the bank, so a source can never name a sound nobody synthesises.
engine::AudioSource& add_sound(SceneObject& o, std::string_view clip, bool loop) {
    auto& source = o.add_component<engine::AudioSource>();
    source.clip = engine::SoundBank::clip(clip);
    source.loop = loop;
    return source;
}

// Each course culls its own obstacles and guide markers against the main camera; the
// culling starts when the course is first shown, so it finds that course's objects only.
void cull_course(SceneObject& course) {
    SceneObject* guide = course.child(0) ? course.child(0)->child(0) : nullptr;
    for (std::size_t i = 0; guide && i < guide->child_count(); ++i) {
        SceneObject* set = guide->child(i);
        for (std::size_t k = 0; k < set->child_count(); ++k) set->child(k)->set_tag(tags::scenery);
    }
    course.add_component<LFC>().ControlTag = tags::obstacle;
    course.add_component<LFC>().ControlTag = tags::scenery;
}

SceneObject* child_named(SceneObject& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        if (parent.child(i)->name() == name) return parent.child(i);
    }
    return nullptr;
}

// The finish zone glows: a frame on the ground round its painted check and a post at each
// corner, in one paint.
void dress_finish(engine::Scene& scene, SceneObject& course) {
    SceneObject* zone = child_named(course, "FinishZone");
    if (zone == nullptr) return;
    const auto* trigger = zone->get_component<engine::BoxCollider>();
    const glm::vec3 size = trigger != nullptr ? trigger->size : glm::vec3(4.0f, 2.0f, 4.0f);
    const auto glow = [] {
        auto m = engine::Material::make("FinishGlow", {0.25f, 1.0f, 0.45f, 1.0f});
        m->glow = 1.0f;
        return m;
    }();
    constexpr float band = 0.25f;
    for (float side : {-0.5f, 0.5f}) {
        SceneObject& across = scene.create_object("FinishEdge", zone);
        across.transform().set_local_position({0.0f, 0.03f, side * (size.z + band)});
        across.transform().set_local_scale({(size.x + 2.0f * band) / 10.0f, 1.0f, band / 10.0f});
        across.add_component<engine::MeshRenderer>(engine::MeshShape::plane, glow);
        SceneObject& along = scene.create_object("FinishEdge", zone);
        along.transform().set_local_position({side * (size.x + band), 0.03f, 0.0f});
        along.transform().set_local_scale({band / 10.0f, 1.0f, size.z / 10.0f});
        along.add_component<engine::MeshRenderer>(engine::MeshShape::plane, glow);
    }
    for (float x : {-0.5f, 0.5f}) {
        for (float z : {-0.5f, 0.5f}) {
            SceneObject& post = scene.create_object("FinishPost", zone);
            post.transform().set_local_position({x * size.x, 0.9f, z * size.z});
            post.transform().set_local_scale({0.16f, 1.8f, 0.16f});
            post.add_component<engine::MeshRenderer>(engine::MeshShape::cylinder, glow);
        }
    }
}

// Trees, buildings and barriers in a ring outside the course's fence, and white lines
// painted along its inside: the same few meshes everywhere, so they draw instanced.
void dress_surroundings(engine::Scene& scene, SceneObject& course, std::uint32_t seed) {
    SceneObject* fence = child_named(course, "Fence");
    if (fence == nullptr || fence->child_count() < 4) return;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < fence->child_count(); ++i) {
        const auto* r = fence->child(i)->get_component<engine::MeshRenderer>();
        if (r == nullptr) continue;
        const engine::Bounds b = r->world_bounds();
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
    }
    const auto line_paint = engine::Material::make("Marking", {0.95f, 0.95f, 0.9f, 1.0f});
    const auto plain = engine::Material::make("Tree");
    const auto barrier = engine::Material::make("Barrier", {0.92f, 0.92f, 0.9f, 1.0f});
    const auto wall = engine::Material::make("Building", {0.78f, 0.74f, 0.68f, 1.0f});
    SceneObject& props = scene.create_object("Surroundings", &course);
    const engine::Mesh* plane = &engine::MeshLibrary::get(engine::MeshShape::plane);
    const engine::Mesh* box = &engine::MeshLibrary::get(engine::MeshShape::box);
    const engine::Mesh* tree = GameArt::mesh(GameMesh::tree);
    auto put = [&](const char* name, const engine::Mesh* mesh,
                   const std::shared_ptr<engine::Material>& paint, glm::vec3 at, glm::vec3 scale,
                   float yaw = 0.0f) {
        SceneObject& o = scene.create_object(name, &props);
        o.transform().set_local_position(at);
        o.transform().set_local_scale(scale);
        o.transform().set_local_euler_angles({0.0f, yaw, 0.0f});
        o.add_component<engine::MeshRenderer>(mesh, paint);
    };
    // Edge lines a metre inside the fence, dashed on the long sides.
    const float inset = 1.0f;
    const glm::vec2 a{lo.x + 0.3f + inset, lo.z + 0.3f + inset};
    const glm::vec2 b{hi.x - 0.3f - inset, hi.z - 0.3f - inset};
    for (float x : {a.x, b.x}) {
        for (float z = a.y; z + 2.0f <= b.y; z += 4.0f) {
            put("Marking", plane, line_paint, {x, 0.012f, z + 1.0f}, {0.015f, 1.0f, 0.2f});
        }
    }
    std::uint32_t state = seed * 2654435761u + 1u;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Trees along both long sides, a little way out; barriers on the short ends.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0.0f ? lo.x - 5.0f : hi.x + 5.0f;
        for (float z = lo.z; z <= hi.z; z += 9.0f) {
            const float jitter_x = x + side * random() * 6.0f;
            const float jitter_z = z + (random() - 0.5f) * 4.0f;
            const float tall = 0.8f + 0.5f * random();
            put("Tree", tree, plain, {jitter_x, 0.0f, jitter_z}, glm::vec3(tall),
                random() * 360.0f);
        }
        // A building or two beyond the trees.
        const float bx = side < 0.0f ? lo.x - 22.0f : hi.x + 22.0f;
        const float bz = glm::mix(lo.z, hi.z, 0.3f + 0.4f * random());
        const float storeys = 6.0f + 6.0f * random();
        put("Building", box, wall, {bx, storeys * 0.5f, bz}, {10.0f, storeys, 14.0f});
    }
    for (float z : {lo.z - 2.0f, hi.z + 2.0f}) {
        for (float x = lo.x + 1.0f; x < hi.x; x += 2.6f) {
            put("Barrier", box, barrier, {x, 0.4f, z}, {2.2f, 0.8f, 0.5f});
        }
    }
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
    const auto dress = [](SceneObject& course, std::size_t index) {
        dress_finish(course.scene(), course);
        dress_surroundings(course.scene(), course, static_cast<std::uint32_t>(index));
        cull_course(course);
    };
    if (!build_levels(scene, levels_dir, courses, table, error, dress)) {
        engine::log().error("The levels could not be read: " + error);
    }
    table.install(*parts.levelm, map_transforms);
    parts.map_transforms = &map_transforms;
}

namespace {

// What sets one player car apart: its body's shape, its second paint and its handling,
// as factors of the vehicle controller's own tuning, which the saloon drives with. The
// factors stay within a range every level's reference route is driven in.
struct PlayerCarModel {
    const char* name;
    CarModel shape;
    float mass;
    float max_speed;
    float engine_force;
    float friction_slip;
    float wheel_base;
    float track_width;
    // The lower body's paint per colour index, beside the shared cabin colours.
    std::array<glm::vec4, Carcolortoggle::colour_count> lower;
};

// Cabin and roof: yellow, red, blue, white, black.
constexpr std::array<glm::vec4, Carcolortoggle::colour_count> cabin_colours{{
    {0.96f, 0.78f, 0.12f, 1.0f},
    {0.86f, 0.12f, 0.12f, 1.0f},
    {0.16f, 0.42f, 0.86f, 1.0f},
    {0.93f, 0.94f, 0.95f, 1.0f},
    {0.09f, 0.09f, 0.11f, 1.0f},
}};

const PlayerCarModel car_models[] = {
    // The saloon: three boxes, one colour all over.
    {"Saloon", CarModel{}, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, cabin_colours},
    // The hatchback: short, tall and light, quick to turn, its cabin running to the tail
    // under a pale roof.
    {"Hatchback",
     CarModel{.length = 3.55f,
              .width = 1.68f,
              .body_height = 0.52f,
              .cabin_height = 0.62f,
              .cabin_length = 2.1f,
              .cabin_offset = -0.62f,
              .bonnet_share = 0.75f},
     0.82f,
     0.9f,
     0.88f,
     1.15f,
     0.84f,
     0.95f,
     {{{0.72f, 0.56f, 0.06f, 1.0f},
       {0.6f, 0.07f, 0.07f, 1.0f},
       {0.1f, 0.27f, 0.6f, 1.0f},
       {0.7f, 0.72f, 0.75f, 1.0f},
       {0.28f, 0.28f, 0.3f, 1.0f}}}},
    // The coupe: long, low and heavy, fastest on the straight, a short cabin set back
    // behind a long bonnet, over a dark sill.
    {"Coupe",
     CarModel{.length = 4.6f,
              .width = 1.86f,
              .sill = 0.3f,
              .body_height = 0.44f,
              .cabin_height = 0.44f,
              .cabin_length = 1.75f,
              .cabin_offset = -0.5f,
              .bonnet_share = 0.8f},
     1.25f,
     1.1f,
     1.3f,
     0.9f,
     1.1f,
     1.04f,
     {{{0.14f, 0.14f, 0.15f, 1.0f},
       {0.14f, 0.14f, 0.15f, 1.0f},
       {0.14f, 0.14f, 0.15f, 1.0f},
       {0.14f, 0.14f, 0.15f, 1.0f},
       {0.62f, 0.64f, 0.67f, 1.0f}}}},
};

// One body mesh per model, built on first use and shared by every car of that model.
const engine::Mesh* body_mesh(const PlayerCarModel& model) {
    const std::string name = std::string("car_") + model.name;
    if (const engine::Mesh* built = engine::MeshLibrary::find(name)) return built;
    return engine::MeshLibrary::add(model.shape.build(name));
}

// The painted body, child 0 of a car, with the chooser of its colour.
SceneObject& build_body(engine::Scene& scene, SceneObject& car, const PlayerCarModel& model) {
    SceneObject& body = scene.create_object("Body", &car);
    auto paint = engine::Material::make(std::string(model.name) + "Paint", cabin_colours[2]);
    paint->set_color(engine::Material::candy_color_slot, model.lower[2]);
    body.add_component<engine::MeshRenderer>(body_mesh(model), paint);
    auto& colours = body.add_component<Carcolortoggle>();
    colours.uppercolor.assign(cabin_colours.begin(), cabin_colours.end());
    colours.lowercolor.assign(model.lower.begin(), model.lower.end());
    colours.carmesh = &body;
    return body;
}

// The four drawn wheels under `wheels`: front-left, front-right, rear-left, rear-right.
std::array<SceneObject*, 4> build_wheels(engine::Scene& scene, SceneObject& wheels) {
    auto tyre = engine::Material::make("Tyre", {0.08f, 0.08f, 0.09f, 1.0f});
    const char* wheel_names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    std::array<SceneObject*, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject& wheel = scene.create_object(wheel_names[i], &wheels);
        wheel.add_component<engine::MeshRenderer>(GameArt::mesh(GameMesh::wheel), tyre);
        out[i] = &wheel;
    }
    return out;
}

// One complete player vehicle, hidden: the vehicle chooser shows the one in use. Its
// children by index are the game's contract: 0 body, 1 wheels, 2 lights, 3 in-car camera,
// 4 finish burst, 5 rear camera; 6 the mirror's camera comes after them.
SceneObject& build_player_car(GameSceneParts& parts, const PlayerCarModel& model) {
    engine::Scene& scene = parts.scene;
    SceneObject& car = scene.create_object(model.name);
    car.set_tag(tags::player);
    car.set_active(false);

    build_body(scene, car, model);
    SceneObject& wheels = scene.create_object("Wheels", &car);
    scene.create_object("Lights", &car);
    // The in-car view; the follow camera is the one normally in use.
    SceneObject& driver_view = scene.create_object("DriverCamera", &car);
    driver_view.transform().set_local_position({0.0f, 1.1f, 0.2f});
    driver_view.set_active(false);

    engine::VehicleController& controller = engine::VehicleController::equip(car);
    controller.gameplay_sound = &Checkforwhichsound::yessound.value();
    car.get_component<engine::RigidBody>()->mass *= model.mass;
    controller.max_speed *= model.max_speed;
    controller.engine_force *= model.engine_force;
    controller.friction_slip *= model.friction_slip;
    controller.wheel_base *= model.wheel_base;
    controller.track_width *= model.track_width;
    controller.wheel_models = build_wheels(scene, wheels);
    driver_view.add_component<engine::Camera>().depth = 1;
    // The finish burst rises around the car where it stops; after child 3, the camera.
    scene.create_object("GreenHexagonZone", &car).add_component<engine::ParticleSystem>();
    // The rear view, off until the gear control asks for it.
    SceneObject& rear = scene.create_object("BackCamera", &car);
    rear.set_tag(tags::back_camera);
    rear.transform().set_local_position({0.0f, 1.3f, -2.2f});
    rear.transform().set_local_euler_angles({0.0f, 180.0f, 0.0f});
    auto& rear_camera = rear.add_component<engine::Camera>();
    rear_camera.depth = 1;
    rear_camera.set_enabled(false);
    // Looks back from the roof into the mirror's texture; drawn only while the mirror shows.
    SceneObject& mirror_view = scene.create_object("RearCamera", &car);
    mirror_view.transform().set_local_position({0.0f, 1.5f, -1.6f});
    mirror_view.transform().set_local_euler_angles({8.0f, 180.0f, 0.0f});
    auto& mirror = mirror_view.add_component<engine::Camera>();
    mirror.target_texture = "rear_view";
    mirror.target_size = {480, 200};
    mirror.field_of_view = 40.0f;
    mirror.shadows = false;

    Failure& failure = car.add_component<Failure>();
    failure.set_enabled(false);
    parts.failures.push_back(&failure);
    return car;
}

}  // namespace

SceneObject& build_display_car(GameSceneParts& parts, std::size_t model_index,
                               const glm::vec3& at) {
    const PlayerCarModel& model = car_models[model_index];
    engine::Scene& scene = parts.scene;
    SceneObject& car = scene.create_object(std::string("Shown") + model.name);
    car.set_active(false);
    car.transform().set_position(at);
    SceneObject& body = build_body(scene, car, model);
    SceneObject& wheels = scene.create_object("Wheels", &car);
    const std::array<SceneObject*, 4> drawn = build_wheels(scene, wheels);
    // The wheels stand where the player car of the same model has them.
    const auto* tuning = parts.cars[model_index]->get_component<engine::VehicleController>();
    for (std::size_t i = 0; tuning && i < drawn.size(); ++i) {
        const float side = (i % 2 == 0 ? -0.5f : 0.5f) * tuning->track_width;
        const float along = (i < 2 ? 0.5f : -0.5f) * tuning->wheel_base;
        drawn[i]->transform().set_local_position({side, tuning->wheel_radius, along});
    }
    parts.garage_paints.push_back(body.get_component<Carcolortoggle>());
    car.set_active(true);
    return car;
}

std::size_t car_model_count() {
    return std::size(car_models);
}

void build_car(GameSceneParts& parts) {
    for (const PlayerCarModel& model : car_models)
        parts.cars.push_back(&build_player_car(parts, model));
    parts.failure = parts.failures.front();
    parts.gm->car = parts.cars.front();
    parts.gm->managerfailure = parts.cars.front();
}

void build_cameras(GameSceneParts& parts) {
    Gamemng* gm = parts.gm;
    gm->orgcam = &parts.scene.create_object("Main Camera");
    gm->orgcam->set_tag(engine::Camera::main_tag);
    // High and far enough that the road just ahead of the bumper shows above the car's
    // bonnet, and the car stays between the pedals and the steering. A window narrower than
    // 16:9 widens the view rather than cropping the road's sides, so at 4:3 the car takes no
    // more of the width than at 16:9 and the cones beside it stay clear of the gear lever;
    // held upright, the widening stops where the picture would start to bend.
    auto& camera = gm->orgcam->add_component<engine::Camera>();
    camera.min_horizontal_fov = 88.0f;
    camera.max_widened_vertical_fov = 102.5f;
    auto& follow = gm->orgcam->add_component<engine::FollowCamera>();
    follow.target = gm->car;
    follow.pitch = 26.0f;
    follow.distance = 8.5f;
    follow.look_ahead = 5.0f;

    gm->newcam = &parts.scene.create_object("MapCamera");
    gm->newcam->add_component<engine::Camera>().depth = 2;
    parts.map_transforms->mapcamera = gm->newcam;
    auto& marks = gm->newcam->add_component<MapMarks>();
    SceneObject& car_mark = parts.scene.create_object("MapCarMark");
    car_mark.add_component<engine::MeshRenderer>(
        GameArt::mesh(GameMesh::arrow),
        engine::Material::make("MapCarMark", {1.0f, 0.85f, 0.1f, 1.0f}));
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
    parts.gm->mainmenuaudio = &add_sound(music, "menu_music", true);
    parts.gm->mainmenuaudio->group = engine::AudioGroup::music;

    // The gameplay tracks play once each, so the switcher draws a new one when a track ends.
    SceneObject& tracks = scene.create_object("Music");
    auto& switcher = tracks.add_component<Checkforsounds>();
    switcher.mainmenusound = &music;
    for (int i = 0; i < engine::SoundBank::gameplay_music_count; ++i) {
        SceneObject& track = scene.create_object("Track" + std::to_string(i), &tracks);
        const engine::AudioClip clip = engine::SoundBank::gameplay_music(i);
        engine::AudioSource& source = add_sound(track, clip.name, false);
        source.play_on_awake = true;
        source.group = engine::AudioGroup::music;
        track.set_active(false);
        switcher.audios.push_back(&track);
    }
    parts.music = &switcher;

    SceneObject& reverse = scene.create_object("Audio Source Reverse");
    add_sound(reverse, "reverse_beep", true);

    SceneObject& crash = scene.create_object("CrashSound");
    SceneObject& finish = scene.create_object("FinishSound");
    parts.failure->sounds = {&add_sound(crash, "crash", false),
                             &add_sound(finish, "finish_chime", false)};
}

}  // namespace game_scene
