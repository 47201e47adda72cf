#include "scenes/game_scene.hpp"

#include <string>
#include <vector>

#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/level_loader.hpp"
#include "driving/level_selection_handler.hpp"
#include "driving/levelm.hpp"
#include "driving/sinwave.hpp"
#include "flow/gamemng.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/dashboard_display.hpp"
#include "platform/vehicle/dashboard_inputs.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/gear_control.hpp"
#include "platform/vehicle/hold_control.hpp"
#include "platform/vehicle/on_screen_buttons.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/checkforwhichsound.hpp"
#include "scenes/ui_builder.hpp"
#include "services/analytics_initial.hpp"
#include "services/loading.hpp"
#include "services/loading_panal_ads.hpp"
#include "services/loadingforads.hpp"
#include "services/loadingfornext.hpp"
#include "services/loadingscreen.hpp"
#include "services/mainloading.hpp"

namespace {

using engine::SceneObject;
using engine::TextLabel;
namespace colors = ui_colors;

constexpr glm::vec2 center{0.5f, 0.5f};
constexpr glm::vec2 top{0.5f, 1.0f};
constexpr glm::vec2 bottom{0.5f, 0.0f};
constexpr glm::vec2 top_left{0.0f, 1.0f};
constexpr glm::vec2 top_right{1.0f, 1.0f};
constexpr glm::vec2 bottom_left{0.0f, 0.0f};
constexpr glm::vec2 bottom_right{1.0f, 0.0f};

// The countdown panels fill their bar in the three seconds they are up.
constexpr float countdown_wait_time = 6.0f;

engine::AudioSource& add_sound(SceneObject& o, const std::string& clip, float length, bool loop) {
    auto& source = o.add_component<engine::AudioSource>();
    source.clip = {clip, length};
    source.loop = loop;
    return source;
}

// Assembles the game scene. Gamemng sits on the first object, so it is created before the
// components that reach it through its current instance.
class GameSceneAssembly {
public:
    GameSceneAssembly(engine::Scene& scene, const std::filesystem::path& levels_dir)
        : scene_(scene), ui_(scene), levels_dir_(levels_dir) {}

    void build() {
        SceneObject& manager_object = scene_.create_object("GameManager");
        gm_ = &manager_object.add_component<Gamemng>();
        gm_->updatedsprite = "level_open";
        gm_->originalsprite = "level_locked";

        scene_.create_object("AnalyticsInitial").add_component<AnalyticsInitial>();
        build_world();
        build_car();
        build_cameras();
        build_sounds();

        SceneObject& canvas = ui_.canvas("Canvas", 0);
        build_gameplay_ui(canvas);
        build_tutorial(canvas);
        build_main_menu(canvas);
        build_level_selection(canvas);
        build_result_panels(canvas);
        build_pause_and_revive(canvas);
        build_offers(canvas);
        build_rating(canvas);
        build_dialogs(canvas);
        build_loading_screens(canvas);

        failure_->gm = gm_;
        levelm_->car = gm_->car;
    }

private:
    // A full-screen panel that starts hidden, with a centred dialog box as child 0.
    SceneObject& dialog(SceneObject& parent, const std::string& name, glm::vec2 size,
                        const std::string& title, bool shown = false) {
        SceneObject& backdrop = ui_.panel(parent, name, UiPlace::fill(), colors::backdrop);
        SceneObject& box =
            ui_.panel(backdrop, "Dialog", UiPlace::at(center, {0, 0}, size), colors::dialog);
        ui_.label(box, "Title", UiPlace::at(top, {0, -70}, {size.x - 80, 90}), title, 64,
                  colors::text, true);
        backdrop.set_active(shown);
        return backdrop;
    }
    SceneObject& box_of(SceneObject& dialog_panel) { return *dialog_panel.child(0); }

    void build_world() {
        SceneObject& manager = scene_.create_object("LevelManager");
        levelm_ = &manager.add_component<Levelm>();
        levelm_->set_enabled(false);  // nothing of the level runs until a level is started
        auto& map_transforms = manager.add_component<Formaptransforms>();
        gm_->manager = &manager;
        gm_->lm = levelm_;

        // 400 m of ground, the plane mesh being 10 m across; the level picks its texture.
        SceneObject& floor = scene_.create_object("Floor");
        floor.transform().set_local_scale({40.0f, 1.0f, 40.0f});
        auto ground = engine::Material::make("Ground", glm::vec4(1.0f), "asphalt");
        ground->tiling = glm::vec2(80.0f);
        floor.add_component<engine::MeshRenderer>(engine::MeshShape::plane, ground);
        auto& ground_collider = floor.add_component<engine::BoxCollider>();
        ground_collider.size = {10.0f, 0.2f, 10.0f};
        ground_collider.center = {0.0f, -0.1f, 0.0f};
        levelm_->floor = &floor;

        SceneObject& courses = scene_.create_object("Courses");
        LevelTable table;
        std::string error;
        if (!build_levels(scene_, levels_dir_, courses, table, error)) {
            engine::log().error("The levels could not be read: " + error);
        }
        table.install(*levelm_, map_transforms);
        map_transforms_ = &map_transforms;
    }

    void build_car() {
        SceneObject& car = scene_.create_object("Car");
        car.set_tag("Player");

        SceneObject& body = scene_.create_object("Body", &car);
        auto paint = engine::Material::make("CarPaint", {0.16f, 0.42f, 0.86f, 1.0f});
        paint->set_color(engine::Material::color_slot, {0.85f, 0.88f, 0.92f, 1.0f});
        body.add_component<engine::MeshRenderer>(engine::MeshShape::car, paint);
        SceneObject& wheels = scene_.create_object("Wheels", &car);
        scene_.create_object("Lights", &car);
        // The in-car view; the follow camera is the one normally in use.
        SceneObject& driver_view = scene_.create_object("DriverCamera", &car);
        driver_view.transform().set_local_position({0.0f, 1.1f, 0.2f});
        driver_view.set_active(false);

        engine::VehicleController& controller = engine::VehicleController::equip(car);
        controller.gameplay_sound = &Checkforwhichsound::yessound.value();
        auto tyre = engine::Material::make("Tyre", {0.08f, 0.08f, 0.09f, 1.0f});
        const char* wheel_names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        for (std::size_t i = 0; i < 4; ++i) {
            SceneObject& wheel = scene_.create_object(wheel_names[i], &wheels);
            wheel.add_component<engine::MeshRenderer>(engine::MeshShape::wheel, tyre);
            controller.wheel_models[i] = &wheel;
        }
        driver_view.add_component<engine::Camera>().depth = 1;
        // The finish burst rises around the car where it stops; after child 3, the camera.
        scene_.create_object("GreenHexagonZone", &car).add_component<engine::ParticleSystem>();

        failure_ = &car.add_component<Failure>();
        failure_->set_enabled(false);
        gm_->car = &car;
        gm_->managerfailure = &car;
    }

    void build_cameras() {
        gm_->orgcam = &scene_.create_object("Main Camera");
        gm_->orgcam->set_tag(engine::Camera::main_tag);
        gm_->orgcam->add_component<engine::Camera>();
        gm_->orgcam->add_component<engine::FollowCamera>().target = gm_->car;

        gm_->newcam = &scene_.create_object("MapCamera");
        gm_->newcam->add_component<engine::Camera>().depth = 2;
        map_transforms_->mapcamera = gm_->newcam;

        // The intro view sweeps round the car for a moment before play starts.
        SceneObject& intro = scene_.create_object("IntroCamera");
        intro.add_component<engine::Camera>().depth = 3;
        intro.add_component<Sinwave>();
        intro.set_active(false);
        gm_->animcam = &intro;
    }

    void build_sounds() {
        SceneObject& music = scene_.create_object("MainMenuAudio");
        gm_->mainmenuaudio = &add_sound(music, "main_menu_music", 48.0f, true);

        SceneObject& reverse = scene_.create_object("Audio Source Reverse");
        add_sound(reverse, "reverse_beep", 0.6f, true);

        SceneObject& crash = scene_.create_object("CrashSound");
        SceneObject& finish = scene_.create_object("FinishSound");
        failure_->sounds = {&add_sound(crash, "crash", 1.2f, false),
                            &add_sound(finish, "finish_fanfare", 2.0f, false)};
    }

    void build_gameplay_ui(SceneObject& canvas) {
        SceneObject& hud = ui_.group(canvas, "GameplayUI", UiPlace::fill());
        gm_->gameplayui = &hud;

        build_driving_controls(hud);

        levelm_->levelnumbertext =
            &ui_.label(hud, "LevelText", UiPlace::at(top, {0, -60}, {420, 90}), "Level 01", 60,
                       colors::text, true);
        gm_->collisiontext1 =
            &ui_.label(hud, "CollisionText", UiPlace::at(top, {0, -140}, {420, 60}), " ", 40);

        gm_->pausebutton =
            &ui_.button(hud, "PauseButton", UiPlace::at(top_left, {110, -90}, {140, 120}), "II",
                        colors::secondary);
        ui_.button(hud, "MapButton", UiPlace::at(top_right, {-110, -90}, {140, 120}), "MAP",
                   colors::secondary, [gm = gm_] { gm->onmapbutton(); });

        SceneObject& feedback =
            ui_.group(hud, "Feedback", UiPlace::at(top_right, {-420, -90}, {420, 110}));
        gm_->Feedbackbuttons = {
            &ui_.button(feedback, "FeedbackEasy", UiPlace::at({0.25f, 0.5f}, {0, 0}, {190, 90}),
                        "Easy", colors::good),
            &ui_.button(feedback, "FeedbackHard", UiPlace::at({0.75f, 0.5f}, {0, 0}, {190, 90}),
                        "Hard", colors::danger)};
        TextLabel& thanks = ui_.label(feedback, "FeedbackThankyou", UiPlace::fill(),
                                      "Thanks for your feedback!", 36);
        thanks.object().set_active(false);
        gm_->Feedback_Thankyou = &thanks.object();

        failure_->fpc =
            &ui_.label(canvas, "OutcomeText", UiPlace::at(center, {0, 180}, {1400, 160}), "", 110,
                       colors::gold, true);
        failure_->alternate_Image =
            &ui_.panel(canvas, "AlternateImage", UiPlace::fill(), {0.0f, 0.0f, 0.0f, 0.35f});
        failure_->alternate_Image->set_active(false);
        failure_->newimage =
            &ui_.panel(canvas, "NewImage", UiPlace::fill(), {0.0f, 0.0f, 0.0f, 0.35f});
        failure_->newimage->set_active(false);

        // The map view: a back button on the side the player's thumbs are.
        gm_->alternatelefthandmap = &map_overlay(canvas, "MapOverlayLeft", bottom_left, 1.0f);
        gm_->alternaterighthandmap = &map_overlay(canvas, "MapOverlayRight", bottom_right, -1.0f);
    }

    SceneObject& hold_button(SceneObject& parent, const std::string& name, const UiPlace& place,
                             const std::string& caption, glm::vec4 color) {
        SceneObject& b = ui_.button(parent, name, place, caption, color);
        b.add_component<engine::HoldControl>();
        return b;
    }

    // The right-handed set; the control-layout layer moves them for left-handed play.
    void build_driving_controls(SceneObject& hud) {
        SceneObject& controls = ui_.group(hud, "DrivingControls", UiPlace::fill());
        controls.set_tag("GameController");
        auto& buttons = controls.add_component<engine::OnScreenButtons>();
        engine::DrivingSlots& slots = buttons.slots;
        slots.steer_left =
            &hold_button(controls, "SteerLeft", UiPlace::at(bottom_left, {160, 170}, {210, 210}),
                         "<", colors::dim);
        slots.steer_right =
            &hold_button(controls, "SteerRight", UiPlace::at(bottom_left, {410, 170}, {210, 210}),
                         ">", colors::dim);
        SceneObject& wheel =
            ui_.panel(controls, "SteeringWheel", UiPlace::at(bottom_left, {290, 250}, {400, 400}),
                      colors::dim, "steering_wheel");
        wheel.add_component<engine::SteeringWheelControl>();
        slots.steering_wheel = &wheel;
        slots.brake =
            &hold_button(controls, "Brake", UiPlace::at(bottom_right, {-430, 150}, {200, 220}),
                         "BRAKE", colors::danger);
        slots.gas =
            &hold_button(controls, "Gas", UiPlace::at(bottom_right, {-170, 180}, {200, 300}), "GAS",
                         colors::good);
        SceneObject& gear = engine::build_gear_control(scene_, &controls);
        if (auto* rt = gear.get_component<engine::RectTransform>()) {
            rt->place(bottom_right, {-680, 220}, {200, 360});
        }
        slots.gear = &gear;

        SceneObject& dash = ui_.panel(controls, "Dashboard",
                                      UiPlace::at(bottom, {0, 90}, {420, 150}), colors::dialog);
        auto& display = controls.add_component<engine::DashboardDisplay>();
        display.speed_text =
            &ui_.label(dash, "Speed", UiPlace::at({0.35f, 0.55f}, {0, 0}, {240, 90}), "0", 72,
                       colors::text, true);
        display.gear_text = &ui_.label(dash, "Gear", UiPlace::at({0.85f, 0.55f}, {0, 0}, {90, 90}),
                                       "N", 60, colors::gold, true);
        display.rpm_gauge =
            ui_.bar(dash, "Revs", UiPlace::at(bottom, {0, 18}, {380, 22}), colors::primary)
                .get_component<engine::Image>();
        controls.add_component<engine::DashboardInputs>();
        // The left-handed layout's gear control waits hidden for the layout layer.
        SceneObject& left_gear = engine::build_gear_control(scene_, &controls);
        left_gear.set_name("GearLeft");
        if (auto* rt = left_gear.get_component<engine::RectTransform>()) {
            rt->place(bottom_left, {680, 220}, {200, 360});
        }
        left_gear.set_active(false);
        gm_->newgear = {&gear, &left_gear};
    }

    SceneObject& map_overlay(SceneObject& canvas, const std::string& name, glm::vec2 corner,
                             float side) {
        SceneObject& overlay = ui_.group(canvas, name, UiPlace::fill());
        ui_.label(overlay, "Title", UiPlace::at(top, {0, -70}, {900, 90}), "Map", 64, colors::text,
                  true);
        ui_.button(overlay, "BackToDriving", UiPlace::at(corner, {side * 220, 120}, {340, 130}),
                   "DRIVE", colors::primary, [gm = gm_] { gm->onmapbutton(); });
        overlay.set_active(false);
        return overlay;
    }

    void build_tutorial(SceneObject& canvas) {
        SceneObject& tut = ui_.group(canvas, "Tutorial", UiPlace::fill());
        SceneObject& base =
            ui_.panel(tut, "Base", UiPlace::at(center, {0, 40}, {1000, 420}), colors::dialog);
        ui_.label(base, "Title", UiPlace::at(top, {0, -70}, {900, 90}), "How to drive", 60,
                  colors::text, true);
        ui_.label(base, "Text", UiPlace::at(center, {0, 10}, {900, 120}),
                  "Reach the green zone without touching a cone.", 40);
        ui_.button(base, "PlayButton", UiPlace::at(bottom, {0, 90}, {360, 120}), "PLAY",
                   colors::primary, [gm = gm_] { gm->ontutplay(); });
        struct Hint {
            const char* name;
            glm::vec2 anchor;
            glm::vec2 position;
            const char* text;
        };
        // Children 1 to 6, by control type, right-handed then left-handed layout.
        const Hint hints[] = {
            {"HintButtonsRight", bottom, {0, 300}, "Steer on the left, gas and brake on the right"},
            {"HintButtonsLeft", bottom, {0, 300}, "Steer on the right, gas and brake on the left"},
            {"HintWheelRight", bottom, {0, 300}, "Turn the wheel on the left"},
            {"HintWheelLeft", bottom, {0, 300}, "Turn the wheel on the right"},
            {"HintTiltRight", bottom, {0, 300}, "Tilt to steer; gas on the right"},
            {"HintTiltLeft", bottom, {0, 300}, "Tilt to steer; gas on the left"},
        };
        for (const Hint& h : hints) {
            TextLabel& hint = ui_.label(tut, h.name, UiPlace::at(h.anchor, h.position, {1200, 80}),
                                        h.text, 42, colors::gold, true);
            hint.object().set_active(false);
        }
        tut.set_active(false);  // the manager's start shows it until the tutorial is played
        gm_->newtut = &tut;

        SceneObject& old = ui_.panel(canvas, "OldTutorial", UiPlace::fill(), colors::backdrop);
        old.set_active(false);
        gm_->tutorial = &old;
    }

    SceneObject& cone_counter(SceneObject& parent, const std::string& name, const UiPlace& place,
                              TextLabel*& label) {
        SceneObject& bar = ui_.panel(parent, name, place, colors::dialog);
        ui_.panel(bar, "Icon", UiPlace::at({0.0f, 0.5f}, {55, 0}, {70, 70}), colors::primary,
                  "cone");
        label = &ui_.label(bar, "Count", UiPlace::fill(8.0f), "0", 48, colors::gold, true);
        return bar;
    }

    void build_main_menu(SceneObject& canvas) {
        SceneObject& menu = ui_.panel(canvas, "MainMenu", UiPlace::fill(), colors::screen);
        ui_.label(menu, "Title", UiPlace::at(top, {0, -170}, {1400, 200}), "CONE DRIVE", 150,
                  colors::primary, true);
        ui_.button(menu, "PlayButton", UiPlace::at(center, {0, -40}, {520, 170}), "PLAY",
                   colors::primary, [gm = gm_] { gm->Play(); });
        cone_counter(menu, "CoinBar", UiPlace::at(top_right, {-230, -80}, {380, 100}),
                     gm_->coinbartext);
        ui_.button(menu, "OptionsButton", UiPlace::at(bottom_left, {150, 110}, {220, 120}),
                   "Options", colors::secondary, [gm = gm_] {
                       if (gm->optionspanel) gm->optionspanel->set_active(true);
                   });
        ui_.button(menu, "PrivacyButton", UiPlace::at(bottom_left, {400, 110}, {220, 120}),
                   "Privacy", colors::secondary, [gm = gm_] { gm->privacymine(); });
        ui_.button(menu, "RateButton", UiPlace::at(bottom_right, {-400, 110}, {220, 120}), "Rate",
                   colors::secondary);
        ui_.button(menu, "MoreAppsButton", UiPlace::at(bottom_right, {-150, 110}, {220, 120}),
                   "More", colors::secondary);
        ui_.button(menu, "ExitButton", UiPlace::at(top_left, {110, -80}, {160, 100}), "Quit",
                   colors::danger);
        ui_.button(menu, "WatchVideoButton", UiPlace::at(center, {0, -240}, {520, 120}),
                   "+100 cones", colors::good);
        ui_.button(menu, "StoreButton", UiPlace::at(top_right, {-230, -200}, {380, 100}), "Store",
                   colors::secondary);
        gm_->MainMenu = &menu;

        // Under the menu's Play button: the garage strip the vehicle chooser lives on.
        SceneObject& op2 =
            ui_.panel(canvas, "OP2", UiPlace::at(bottom, {0, 110}, {760, 130}), colors::dialog);
        ui_.label(op2, "Text", UiPlace::fill(10.0f), "Your car", 48);
        gm_->OP2 = &op2;

        SceneObject& rated = ui_.panel(canvas, "AlreadyRated",
                                       UiPlace::at(center, {0, 0}, {800, 200}), colors::dialog);
        ui_.label(rated, "Text", UiPlace::fill(10.0f), "Thanks, you already rated us!", 44);
        rated.set_active(false);
        gm_->alreadyrated = &rated;
    }

    void build_level_selection(SceneObject& canvas) {
        SceneObject& screen = ui_.panel(canvas, "LevelSelection", UiPlace::fill(), colors::screen);
        ui_.label(screen, "Title", UiPlace::at(top, {0, -80}, {1200, 110}), "Select level", 80,
                  colors::text, true);
        SceneObject& grid =
            ui_.group(screen, "LevelGrid", UiPlace::at(center, {0, -40}, {1520, 780}));
        auto& handler = screen.add_component<LevelSelectionHandler>();
        constexpr int columns = 10;
        constexpr glm::vec2 cell{150.0f, 97.0f};
        for (int i = 0; i < Gamemng::level_buttons; ++i) {
            const int col = i % columns;
            const int row = i / columns;
            const glm::vec2 at{(static_cast<float>(col) - 4.5f) * cell.x,
                               (3.5f - static_cast<float>(row)) * cell.y};
            SceneObject& b = ui_.button(grid, "LevelButton" + std::to_string(i + 1),
                                        UiPlace::at(center, at, {132, 82}), std::to_string(i + 1),
                                        colors::dim, [gm = gm_, i] { gm->onlevelclick(i); });
            b.get_component<engine::Image>()->sprite = gm_->originalsprite;
            b.get_component<engine::Button>()->set_interactable(false);
            SceneObject& shine =
                ui_.panel(b, "Shine", UiPlace::fill(-6.0f), {1.0f, 0.9f, 0.3f, 0.45f}, "glow");
            shine.get_component<engine::Image>()->raycast_target = false;
            shine.set_active(false);
            handler.shiners.push_back(&shine);
        }
        gm_->levelselection = &grid;

        SceneObject& scroll =
            ui_.panel(screen, "Scrollbar", UiPlace::at({1.0f, 0.5f}, {-90, -40}, {30, 780}),
                      colors::dim, "bar");
        scroll.add_component<engine::ScrollBar>();
        gm_->scrollbars = &scroll;

        ui_.button(screen, "BackButton", UiPlace::at(top_left, {130, -80}, {200, 110}), "Back",
                   colors::secondary, [gm = gm_] { gm->onlevelselectionback(); });
        gm_->skipbuttonlevelselection =
            &ui_.button(screen, "SkipButton", UiPlace::at(top_right, {-170, -80}, {280, 110}),
                        "Skip level", colors::good);
        screen.set_active(false);
        gm_->LevelSelection = &screen;
    }

    void build_result_panels(SceneObject& canvas) {
        SceneObject& failed = dialog(canvas, "FailedPanel", {1000, 700}, "Level Failed");
        SceneObject& fbox = box_of(failed);
        cone_counter(fbox, "Cones", UiPlace::at(top, {0, -190}, {360, 100}),
                     gm_->failtextconessnumbertext);
        gm_->collisiontext2 =
            &ui_.label(fbox, "CollisionText", UiPlace::at(top, {0, -280}, {700, 60}), " ", 40);
        ui_.button(fbox, "RestartButton", UiPlace::at(bottom, {-300, 130}, {260, 130}), "Restart",
                   colors::primary, [gm = gm_] { gm->onfailrestart(); });
        ui_.button(fbox, "HomeButton", UiPlace::at(bottom, {0, 130}, {260, 130}), "Home",
                   colors::secondary, [gm = gm_] { gm->onfailhome(); });
        ui_.button(fbox, "SkipButton", UiPlace::at(bottom, {300, 130}, {260, 130}), "Skip",
                   colors::good, [gm = gm_] { gm->onfailskip(); });
        ui_.button(fbox, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X",
                   colors::dim, [gm = gm_] { gm->newfailclose(); });
        gm_->failedpanel = &failed;

        SceneObject& success = dialog(canvas, "SuccessPanel", {1000, 700}, "Level Completed");
        SceneObject& sbox = box_of(success);
        cone_counter(sbox, "Cones", UiPlace::at(top, {0, -190}, {360, 100}),
                     gm_->completetextconessnumbertext);
        gm_->completebuttontext =
            &ui_.label(sbox, "Reward", UiPlace::at(top, {0, -280}, {700, 60}), "", 40);
        ui_.button(sbox, "NextButton", UiPlace::at(bottom, {300, 130}, {260, 130}), "Next",
                   colors::primary, [gm = gm_] { gm->onsuccessnext(); });
        ui_.button(sbox, "RestartButton", UiPlace::at(bottom, {0, 130}, {260, 130}), "Restart",
                   colors::secondary, [gm = gm_] { gm->onsuccessrestart(); });
        ui_.button(sbox, "HomeButton", UiPlace::at(bottom, {-300, 130}, {260, 130}), "Home",
                   colors::secondary, [gm = gm_] { gm->onsuccesshome(); });
        gm_->successpanel = &success;
    }

    void build_pause_and_revive(SceneObject& canvas) {
        SceneObject& pause = dialog(canvas, "PausePanel", {900, 700}, "Paused");
        SceneObject& pbox = box_of(pause);
        ui_.button(pbox, "ResumeButton", UiPlace::at(center, {0, 60}, {420, 120}), "Resume",
                   colors::primary);
        ui_.button(pbox, "RestartButton", UiPlace::at(center, {-220, -110}, {360, 110}), "Restart",
                   colors::secondary);
        ui_.button(pbox, "HomeButton", UiPlace::at(center, {220, -110}, {360, 110}), "Home",
                   colors::secondary);
        ui_.button(pbox, "SkipButton", UiPlace::at(bottom, {0, 90}, {420, 110}), "Skip level",
                   colors::good);
        gm_->pausepanel = &pause;

        SceneObject& revive = dialog(canvas, "RevivePanel", {1000, 640}, "Continue?");
        SceneObject& rbox = box_of(revive);
        SceneObject& bar =
            ui_.bar(rbox, "Countdown", UiPlace::at(top, {0, -180}, {700, 50}), colors::primary);
        auto& countdown = revive.add_component<loadingscreen>();
        countdown.loadingBar = bar.get_component<engine::Image>();
        countdown.failscript = failure_;
        countdown.waitTime = countdown_wait_time;
        ui_.button(rbox, "ReviveVideoButton", UiPlace::at(center, {-220, -40}, {380, 130}),
                   "Watch video", colors::good, [gm = gm_] { gm->onrevivenew(); });
        ui_.button(rbox, "ReviveConesButton", UiPlace::at(center, {220, -40}, {380, 130}),
                   "200 cones", colors::primary);
        ui_.button(rbox, "BackButton", UiPlace::at(bottom, {0, 80}, {300, 100}), "No thanks",
                   colors::dim, [gm = gm_] { gm->onreviveback(); });
        gm_->revivepanel = &revive;
    }

    SceneObject& offer(SceneObject& canvas, const std::string& name, const std::string& title,
                       std::vector<TextLabel**> texts) {
        SceneObject& panel = dialog(canvas, name, {1100, 620}, title);
        SceneObject& box = box_of(panel);
        float y = -180.0f;
        for (TextLabel** text : texts) {
            *text = &ui_.label(box, "Text", UiPlace::at(top, {0, y}, {980, 70}), "", 42);
            y -= 80.0f;
        }
        ui_.button(box, "VideoButton", UiPlace::at(bottom, {-230, 100}, {380, 120}), "Watch video",
                   colors::good);
        ui_.button(box, "ConesButton", UiPlace::at(bottom, {230, 100}, {380, 120}), "200 cones",
                   colors::primary);
        ui_.button(box, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X",
                   colors::dim);
        return panel;
    }

    void build_offers(SceneObject& canvas) {
        SceneObject& store = dialog(canvas, "StorePanel", {1200, 760}, "Store");
        SceneObject& st = box_of(store);
        cone_counter(st, "Cones", UiPlace::at(top, {0, -180}, {380, 100}), gm_->fortesttext);
        ui_.button(st, "VideoButton", UiPlace::at(center, {0, -40}, {560, 140}),
                   "Watch video: +100", colors::good);
        ui_.button(st, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X",
                   colors::dim);
        gm_->storepanel = &store;

        gm_->askforlevelskiponpanel =
            &offer(canvas, "AskForLevelSkip", "Skip this level?", {&gm_->levelskiptext});
        gm_->secondlevelskipper =
            &offer(canvas, "SecondLevelSkipper", "Skip again?",
                   {&gm_->secondlevelskippertext, &gm_->secondlevelskippertext2});
        gm_->onpauseskipper =
            &offer(canvas, "OnPauseSkipper", "Skip this level?", {&gm_->onpauskippertext});
        gm_->onpauseskippersecond =
            &offer(canvas, "OnPauseSkipperSecond", "Skip again?",
                   {&gm_->onpauseskippersecondtext, &gm_->onpauseskippersecondtexttwo});

        SceneObject& last = dialog(canvas, "LastLevelCannotBeSkipped", {1000, 460}, "Last level");
        ui_.label(box_of(last), "Text", UiPlace::at(center, {0, -10}, {900, 80}),
                  "The last level cannot be skipped.", 42);
        ui_.button(box_of(last), "CloseButton", UiPlace::at(bottom, {0, 80}, {260, 100}), "OK",
                   colors::primary, [o = &last] { o->set_active(false); });
        gm_->LastLevelcannotbeskipped = &last;

        SceneObject& triple = dialog(canvas, "ThreeTimesReward", {1100, 640}, "Triple reward!");
        SceneObject& tbox = box_of(triple);
        ui_.button(tbox, "VideoButton", UiPlace::at(center, {0, -10}, {560, 140}),
                   "Watch video: +200", colors::good);
        SceneObject& missout =
            ui_.button(tbox, "MissOutButton", UiPlace::at(bottom, {0, 90}, {320, 100}), "No thanks",
                       colors::dim);
        missout.set_active(false);
        gm_->missoutbutton = &missout;
        SceneObject& ring =
            ui_.panel(tbox, "MissOutFill", UiPlace::at(top_right, {-90, -90}, {110, 110}),
                      colors::primary, "ring");
        auto* ring_image = ring.get_component<engine::Image>();
        ring_image->fill_method = engine::FillMethod::radial;
        ring_image->fill_amount = 0.0f;
        ring_image->raycast_target = false;
        gm_->missoutfillimage = &ring;
        gm_->threetimesconesreward = &triple;

        SceneObject& help = dialog(canvas, "CollisionHelpOffer", {1100, 620}, "Need a hand?");
        SceneObject& hbox = box_of(help);
        ui_.label(hbox, "Text", UiPlace::at(center, {0, 40}, {980, 80}),
                  "Watch a video to get two free touches.", 42);
        ui_.button(hbox, "YesButton", UiPlace::at(bottom, {-330, 100}, {300, 120}), "Yes",
                   colors::good);
        ui_.button(hbox, "NoButton", UiPlace::at(bottom, {0, 100}, {300, 120}), "No",
                   colors::secondary);
        ui_.button(hbox, "NeverButton", UiPlace::at(bottom, {330, 100}, {300, 120}), "Never ask",
                   colors::dim);
        gm_->watchvideonowcollision = &help;
    }

    void build_rating(SceneObject& canvas) {
        SceneObject& rate = dialog(canvas, "RatePanel", {1100, 640}, "Enjoying Cone Drive?");
        SceneObject& rbox = box_of(rate);
        for (int i = 0; i < 5; ++i) {
            SceneObject& star = ui_.button(
                rbox, "Star" + std::to_string(i + 1),
                UiPlace::at(center, {(static_cast<float>(i) - 2.0f) * 160.0f, 30}, {130, 130}), "",
                colors::gold);
            star.get_component<engine::Image>()->sprite = "star";
            gm_->rateusimages.push_back(&star);
        }
        gm_->thankyoubutton =
            &ui_.button(rbox, "ThankYouButton", UiPlace::at(bottom, {0, 90}, {360, 110}),
                        "Thank you", colors::secondary);
        gm_->rateusbutton =
            &ui_.button(rbox, "RateUsButton", UiPlace::at(bottom, {0, 90}, {360, 110}), "Rate us",
                        colors::primary);
        gm_->ratepanel = &rate;
    }

    void build_dialogs(SceneObject& canvas) {
        SceneObject& options = dialog(canvas, "OptionsPanel", {1200, 760}, "Options");
        ui_.button(box_of(options), "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}),
                   "X", colors::dim, [o = &options] { o->set_active(false); });
        gm_->optionspanel = &options;

        SceneObject& privacy = dialog(canvas, "PrivacyPanel", {1200, 700}, "Privacy");
        ui_.label(box_of(privacy), "Text", UiPlace::at(center, {0, 20}, {1100, 200}),
                  "We send anonymous play events to improve the game.", 40);
        ui_.button(box_of(privacy), "CloseButton", UiPlace::at(bottom, {0, 90}, {280, 110}), "OK",
                   colors::primary, [o = &privacy] { o->set_active(false); });
        gm_->PrivacyPanel = &privacy;

        SceneObject& exit = dialog(canvas, "ExitPanel", {1000, 520}, "Quit the game?");
        ui_.button(box_of(exit), "YesButton", UiPlace::at(bottom, {-200, 100}, {300, 120}), "Yes",
                   colors::danger);
        ui_.button(box_of(exit), "NoButton", UiPlace::at(bottom, {200, 100}, {300, 120}), "No",
                   colors::secondary, [o = &exit] { o->set_active(false); });
        gm_->exitpanel = &exit;
    }

    SceneObject& loading_panel(SceneObject& canvas, const std::string& name,
                               const std::string& text, SceneObject*& bar) {
        SceneObject& panel = ui_.panel(canvas, name, UiPlace::fill(), {0.03f, 0.04f, 0.07f, 1.0f});
        ui_.label(panel, "Title", UiPlace::at(center, {0, 120}, {1400, 160}), "CONE DRIVE", 120,
                  colors::primary, true);
        ui_.label(panel, "Text", UiPlace::at(center, {0, -20}, {1200, 80}), text, 48);
        bar = &ui_.bar(panel, "Bar", UiPlace::at(bottom, {0, 180}, {1200, 50}), colors::primary);
        panel.set_active(false);
        return panel;
    }

    void build_loading_screens(SceneObject& canvas) {
        SceneObject* bar = nullptr;
        SceneObject& home = loading_panel(canvas, "LoadingForAds", "Back to the menu...", bar);
        auto& to_menu = home.add_component<Loadingforads>();
        to_menu.loadingBar = bar->get_component<engine::Image>();
        to_menu.waitTime = countdown_wait_time;
        home.add_component<loadingPanalAds>();
        gm_->loadingforads = &home;

        SceneObject& next = loading_panel(canvas, "LoadingForNext", "Next level...", bar);
        auto& to_next = next.add_component<Loadingfornext>();
        to_next.loadingBar = bar->get_component<engine::Image>();
        to_next.waitTime = countdown_wait_time;
        next.add_component<loadingPanalAds>();
        gm_->loadingfornext = &next;

        SceneObject& brief = loading_panel(canvas, "LoadingScreen", "Loading...", bar);
        auto& loading = brief.add_component<Loading>();
        loading.Loadings = bar;
        loading.gm = gm_;
        loading.set_enabled(false);
        gm_->loadingscreen = &brief;

        SceneObject& main = loading_panel(canvas, "MainLoadingScreen", "Loading level...", bar);
        auto& main_loading = main.add_component<Mainloading>();
        main_loading.Loadings = bar;
        main_loading.gm = gm_;
        main_loading.car = gm_->car;
        main_loading.set_enabled(false);
        main.add_component<loadingPanalAds>();
        gm_->mainloadingscreen = &main;
    }

    engine::Scene& scene_;
    UiBuilder ui_;
    std::filesystem::path levels_dir_;
    Gamemng* gm_ = nullptr;
    Levelm* levelm_ = nullptr;
    Failure* failure_ = nullptr;
    Formaptransforms* map_transforms_ = nullptr;
};

}  // namespace

void build_game_scene(engine::Scene& scene, const std::filesystem::path& levels_dir) {
    GameSceneAssembly(scene, levels_dir).build();
}
