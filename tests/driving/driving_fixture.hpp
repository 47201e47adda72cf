/*
 * Builds a driving scene in code and steps it without a window, so that level set-up, crashes and
 * finishes run on the real components. SetUp() registers build() as scene 1, loads it and runs one
 * frame; a test then picks a level with start_level(), causes contacts with touch() or enter(),
 * and moves time on with wait(). The raw pointers are filled by build() and refer to objects of
 * the scene, so they hold while that scene is loaded. ClassFieldBase::reset_all() runs before and
 * after each test, so class-wide values do not pass from one test to the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/level_loader.hpp"
#include "driving/levelm.hpp"
#include "driving/sinwave.hpp"
#include "flow/gamemng.hpp"
#include "flow/pref_keys.hpp"
#include "platform/analytics/analytics_service.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/dashboard_display.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"
#include "platform/vehicle/gear_control.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

// Takes every event, so that the components' events are sent as in the game.
class QuietAnalytics final : public engine::AnalyticsService {
public:
    bool log_event(std::string_view) override { return true; }
    // The callback is dropped uncalled, so whatever waits for the answer does not run.
    void check_dependencies(DependencyCallback) override {}
    void subscribe(engine::MessagingListener&) override {}
    void unsubscribe(engine::MessagingListener&) override {}
};

// A small game scene with what the level manager and the outcome component reach: the
// manager's panels, the car with its camera child, the driving controls, a level table of
// `rows` simple courses and the map camera. Levelm and Failure start disabled, as the game
// manager's start leaves them.
class DrivingScene : public ::testing::Test {
public:
    static constexpr int rows = 17;

protected:
    engine::Application app{7, true};
    Gamemng* gm = nullptr;
    Levelm* lm = nullptr;
    Failure* failure = nullptr;
    Formaptransforms* maps = nullptr;
    engine::SceneObject* car = nullptr;
    engine::SceneObject* controls = nullptr;
    engine::SceneObject* gear = nullptr;

    // Logging and analytics are set before the scene loads, so its components meet them from the
    // start. The single frame at the end lets the scene start before the test body changes it.
    void SetUp() override {
        engine::ClassFieldBase::reset_all();
        app.log().set_echo(false);
        app.set_analytics(std::make_unique<QuietAnalytics>());
        app.register_scene(1, [this](engine::Scene& scene) { build(scene); });
        app.load_scene(1);
        app.run_headless_frames(1);
    }

    void TearDown() override { engine::ClassFieldBase::reset_all(); }

    engine::PrefStore& prefs() { return app.prefs(); }
    engine::Scene& scene() { return *app.scene(); }
    engine::RigidBody& body() { return *car->get_component<engine::RigidBody>(); }
    engine::VehicleController& controller() {
        return *car->get_component<engine::VehicleController>();
    }
    engine::SceneObject& course(int row) { return *lm->Make_Level[row].CourseRoot; }
    // The child indices here and in the two helpers below follow the order in which build_course()
    // lays out a course: 1 holds the obstacles, 2 is the finish, 3 holds the tutorial zones. A
    // change to that order breaks all three. `row` is not checked and must be from 0 to rows - 1.
    engine::SceneObject& obstacle(int row) { return *course(row).child(1)->child(0); }
    engine::SceneObject& finish_zone(int row) { return *course(row).child(2); }
    engine::SceneObject& tutorial_zone(int row) { return *course(row).child(3)->child(0); }

    // What the loading screens do when a level starts.
    void start_level(int index) {
        // Stored first, because enabling Levelm sets up the level that the store names at that
        // moment. For another attempt, disable Levelm in between, so that it is switched on
        // afresh.
        prefs().set(keys::levelnumber, index);
        failure->set_enabled(true);
        lm->set_enabled(true);
    }
    // Hands the contact straight to the objects without a physics step, so the car need not be
    // near `other`. Each side's Contact names the opposite object. The last argument is false for
    // a solid touch and true in enter(), for a zone.
    void touch(engine::SceneObject& other) {
        scene().deliver_contact(*car, other, engine::Contact{&other}, engine::Contact{car}, false);
    }
    void enter(engine::SceneObject& zone) {
        scene().deliver_contact(*car, zone, engine::Contact{&zone}, engine::Contact{car}, true);
    }
    // Runs 60 frames for a second. Adding 0.5 rounds to the nearest frame, so a product a hair
    // under a whole number does not lose one: 1.2 seconds gives 72.
    void wait(double seconds) { app.run_headless_frames(static_cast<int>(seconds * 60.0 + 0.5)); }

private:
    engine::SceneObject* panel(engine::Scene& scene, const char* name, bool shown = false) {
        engine::SceneObject& o = scene.create_object(name);
        o.set_active(shown);
        return &o;
    }

    void build(engine::Scene& scene) {
        engine::SceneObject& manager_object = scene.create_object("GameManager");
        gm = &manager_object.add_component<Gamemng>();
        gm->failedpanel = panel(scene, "failedpanel");
        gm->successpanel = panel(scene, "successpanel");
        gm->ratepanel = panel(scene, "ratepanel");
        gm->gameplayui = panel(scene, "gameplayui", true);
        gm->revivepanel = panel(scene, "revivepanel");
        gm->storepanel = panel(scene, "storepanel");
        gm->collisiontext1 =
            &scene.create_object("collisiontext1").add_component<engine::TextLabel>();
        gm->collisiontext2 =
            &scene.create_object("collisiontext2").add_component<engine::TextLabel>();
        gm->thankyoubutton = panel(scene, "thankyoubutton", true);
        gm->rateusbutton = panel(scene, "rateusbutton", true);
        gm->rateusimages = {panel(scene, "star0", true), panel(scene, "star1", true)};
        gm->Feedbackbuttons = {panel(scene, "feedback0"), panel(scene, "feedback1")};
        gm->Feedback_Thankyou = panel(scene, "Feedback_Thankyou", true);
        gm->animcam = panel(scene, "animcam");
        gm->animcam->add_component<Sinwave>();

        controls = &scene.create_object("DrivingControls");
        controls->set_tag("GameController");
        auto& buttons = controls->add_component<engine::OnScreenButtons>();
        controls->add_component<engine::DashboardDisplay>();
        controls->add_component<engine::DashboardInputs>();
        gear = &engine::build_gear_control(scene, controls);
        buttons.slots.gear = gear;
        gm->newgear = {gear};

        engine::SceneObject& ground = scene.create_object("Ground");
        // Half the collider's height of 1.0 below zero puts its top at y = 0, under the spawn
        // height of 0.6.
        ground.transform().set_position({0.0f, -0.5f, 0.0f});
        ground.add_component<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};

        car = &scene.create_object("Car");
        car->set_tag("Player");
        engine::VehicleController::equip(*car);
        // body() dereferences what it finds, so the car must have one whatever equip() adds; the
        // check avoids a second.
        if (!car->get_component<engine::RigidBody>()) car->add_component<engine::RigidBody>();
        // Makes sure there is a child(3) for the camera on the next line.
        for (int i = 0; i < 4; ++i) scene.create_object("part" + std::to_string(i), car);
        car->child(3)->add_component<engine::Camera>();
        failure = &car->add_component<Failure>();
        failure->gm = gm;
        failure->fpc = &scene.create_object("fpc").add_component<engine::TextLabel>();
        failure->alternate_Image = panel(scene, "alternate_Image");
        failure->newimage = panel(scene, "newimage", true);
        for (const char* name : {"crash", "finish"}) {
            failure->sounds.push_back(
                &scene.create_object(name).add_component<engine::AudioSource>());
        }

        engine::SceneObject& level_manager = scene.create_object("LevelManager");
        lm = &level_manager.add_component<Levelm>();
        lm->car = car;
        lm->levelnumbertext =
            &scene.create_object("levelnumbertext").add_component<engine::TextLabel>();
        engine::SceneObject& map_camera = scene.create_object("MapCamera");
        maps = &scene.create_object("MapTransforms").add_component<Formaptransforms>();
        maps->mapcamera = &map_camera;

        engine::SceneObject& courses = scene.create_object("Courses");
        for (int i = 0; i < rows; ++i) {
            LevelDescription level;
            level.level = i + 1;
            // The row number goes into the spawn x here and into the map pose below, so a test can
            // tell which row was used: row 3 spawns at (3, 0.6, 0) and has its map camera at (3,
            // 50, 0).
            level.spawn = {static_cast<float>(i), 0.6f, 0.0f};
            level.obstacles.push_back({});
            level.obstacles.back().position = {0.0f, 0.0f, 10.0f};
            level.finish.position = {0.0f, 1.5f, 30.0f};
            level.finish.size = {8.0f, 3.0f, 4.0f};
            level.tutorial_zones.push_back(level.finish);
            engine::SceneObject& root = build_course(scene, courses, level);
            root.set_active(false);
            lm->Make_Level.push_back({&root, level.spawn, {}});
            maps->mapcampos.push_back({static_cast<float>(i), 50.0f, 0.0f});
            maps->mapcamrot.push_back({90.0f, static_cast<float>(i), 0.0f});
        }

        // These links wait until the end because the car and the level manager have to exist
        // first. managerfailure is the car itself, as the Failure component sits on it.
        gm->car = car;
        gm->managerfailure = car;
        gm->manager = &level_manager;
        gm->lm = lm;
        // As the game scene has them: nothing of a level runs until a level starts.
        lm->set_enabled(false);
        failure->set_enabled(false);
    }
};
