#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "driving/level_selection_handler.hpp"
#include "flow/gamemng.hpp"
#include "flow/open_mini_game.hpp"
#include "platform/app/application.hpp"
#include "platform/app/key_bindings.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/base/web_page.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text_label.hpp"
#include "presentation/menus/levellock.hpp"
#include "presentation/settings/choice_mark.hpp"
#include "presentation/settings/driving_controls.hpp"
#include "presentation/settings/forsound.hpp"
#include "presentation/settings/handtoggle.hpp"
#include "presentation/settings/key_remap.hpp"
#include "presentation/settings/render_scale_choice.hpp"
#include "presentation/settings/sprites_toggle.hpp"
#include "presentation/settings/tilt_mode_caption.hpp"
#include "presentation/settings/volume_slider.hpp"
#include "presentation/sound/checkforsounds.hpp"
#include "presentation/text/ui_texts.hpp"
#include "scenes/game/game_scene_parts.hpp"
#include "services/ads/disableadicon.hpp"
#include "services/ads/exitpanelads.hpp"
#include "services/ads/mainmenu_ads.hpp"
#include "services/ads/more_apps_ad_icon.hpp"
#include "services/ads/privacy_policy_ad.hpp"
#include "services/notices/pop_up.hpp"
#include "services/notices/show_for.hpp"

namespace game_scene {

// Copies the two icon pointers as they are now, so build_main_menu must have filled them; a dialog
// built earlier would hold nulls.
void pause_menu_icons(GameSceneParts& parts, SceneObject& dialog) {
    auto& pause = dialog.add_component<Disableadicon>();
    pause.one = parts.menu_icons[0];
    pause.two = parts.menu_icons[1];
}

void build_main_menu(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    // Upright, the menu is one column: the corner buttons and the title on top, the car's
    // band, Play and its offers, the garage, then the bottom row.
    SceneObject& menu = ui.panel(canvas, "MainMenu", UiPlace::fill(), colors::screen);
    UiBuilder::upright(ui.label(menu, "Title", UiPlace::at(top, {0, -170}, {1000, 200}),
                                ui_text("cone_drive"), 110, colors::primary, true),
                       UiPlace::at(top, {0, -370}, {700, 170}));
    UiBuilder::upright(ui.button(menu, "PlayButton", UiPlace::at(center, {0, 30}, {520, 170}),
                                 ui_text("play"), colors::primary, [gm] { gm->Play(); }),
                       UiPlace::at(center, {0, -40}, {520, 170}));
    gm->coinbartext =
        &ui.cone_counter(menu, "CoinBar", UiPlace::at(top_right, {-230, -80}, {380, 100}));
    ui.button(menu, "OptionsButton", UiPlace::at(bottom_left, {150, 210}, {220, 120}),
              ui_text("options"), colors::secondary, [gm] {
                  if (gm->optionspanel) gm->optionspanel->set_active(true);
              });
    // A link with no address set has no button; Rate then takes the corner More leaves.
    const engine::Settings& links = engine::app().settings();
    ui.button(menu, "PrivacyButton", UiPlace::at(bottom_left, {400, 210}, {220, 120}),
              ui_text("privacy"), colors::secondary, [gm] { gm->privacymine(); })
        .set_active(!links.privacy_policy_url.empty());
    const bool more = !links.developer_page_url.empty();
    ui.button(menu, "RateButton",
              UiPlace::at(bottom_right, {more ? -400.0f : -150.0f, 210}, {220, 120}),
              ui_text("rate"), colors::secondary, [gm] { gm->rateus(); });
    ui.button(menu, "MoreAppsButton", UiPlace::at(bottom_right, {-150, 210}, {220, 120}),
              ui_text("more"), colors::secondary, [gm] { gm->moreapps(); })
        .set_active(more);
    SceneObject& quit = ui.button(menu, "ExitButton", UiPlace::at(top_left, {110, -80}, {160, 100}),
                                  ui_text("quit"), colors::danger, [gm] { gm->Exit(); });
    // A browser tab cannot close itself: the page has no Quit.
    if (engine::in_web_page()) quit.set_active(false);
    UiBuilder::upright(
        ui.button(menu, "WatchVideoButton", UiPlace::at(center, {0, -120}, {520, 110}),
                  ui_text("plus_100_cones"), colors::good, [gm] { gm->showvideomain(); }),
        UiPlace::at(center, {0, -205}, {520, 110}));
    ui.button(menu, "StoreButton", UiPlace::at(top_right, {-230, -200}, {380, 100}),
              ui_text("store"), colors::secondary, [gm] { gm->onstoreopen(); });
    menu.add_component<MainmenuAds>();
    // Two icon ads below the corner buttons, clear of Quit and Store; the dialogs over the
    // menu pause them.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        SceneObject& icon = ui.group(menu, "AdIcon" + std::to_string(i + 1),
                                     UiPlace::at(top, {side * 640.0f, -350}, {150, 150}));
        UiBuilder::upright(icon, UiPlace::at(top, {side * 430.0f, -590}, {150, 150}));
        parts.menu_icons[i] = &icon.add_component<MoreAppsAdIcon>();
        parts.menu_icons[i]->sceneIndex = MainmenuAds::placement;
    }
    SceneObject& wheel =
        ui.button(menu, "MiniGameButton", UiPlace::at({0.0f, 0.5f}, {220, -40}, {340, 150}),
                  ui_text("lucky_wheel"), colors::secondary);
    UiBuilder::upright(wheel, UiPlace::at(center, {0, -360}, {420, 150}));
    auto& open = wheel.add_component<OpenMiniGame>();
    wheel.get_component<engine::Button>()->add_listener([o = &open] { o->onminigame(); });
    gm->MainMenu = &menu;

    build_garage(parts, canvas);

    // A note, not a dialog: between the title and Play, over the car's stand, it takes no
    // taps and goes by itself.
    SceneObject& rated =
        ui.panel(canvas, "AlreadyRated", UiPlace::at(top, {0, -320}, {800, 110}), colors::dialog);
    UiBuilder::upright(rated, UiPlace::at(top, {0, -530}, {800, 110}));
    rated.get_component<engine::Image>()->raycast_target = false;
    rated.add_component<ShowFor>();
    auto& note = rated.add_component<PopUp>();
    note.pop_up_panel = &rated;
    note.pop_up_text = &ui.label(rated, "Text", UiPlace::fill(10.0f), "", 44);
    note.text_to_show = ui_text("already_rated");
    rated.set_active(false);
    gm->alreadyrated = &rated;
}

void build_level_selection(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& screen = ui.panel(canvas, "LevelSelection", UiPlace::fill(), colors::screen);
    UiBuilder::upright(ui.label(screen, "Title", UiPlace::at(top, {0, -80}, {1200, 110}),
                                ui_text("select_level"), 80, colors::text, true),
                       UiPlace::at(top, {0, -210}, {1000, 110}));
    // Rows taller than the viewport shows at once: the grid scrolls behind a clipped window.
    // Upright, fewer columns make more rows, and the view shows the same share of them, so
    // the scroll bar's handle holds its size.
    constexpr int columns = 10;
    constexpr int upright_columns = 6;
    constexpr glm::vec2 cell{150.0f, 150.0f};
    constexpr glm::vec2 view_size{1520.0f, 780.0f};
    constexpr int rows = (Gamemng::level_buttons + columns - 1) / columns;
    constexpr int upright_rows = (Gamemng::level_buttons + upright_columns - 1) / upright_columns;
    constexpr glm::vec2 upright_view{upright_columns * cell.x, view_size.y * upright_rows / rows};
    SceneObject& view = ui.group(screen, "LevelView", UiPlace::at(center, {0, -40}, view_size));
    UiBuilder::upright(view, UiPlace::at(top, {0, -290 - upright_view.y / 2}, upright_view));
    view.add_component<engine::RectMask>();
    // Clear, but it takes taps, so a drag that begins between two buttons scrolls too.
    view.add_component<engine::Image>().color = glm::vec4(0.0f);
    auto& scroller = view.add_component<engine::ScrollRect>();
    SceneObject& grid =
        ui.group(view, "LevelGrid", UiPlace::at(top, {0, 0}, {view_size.x, cell.y * rows}));
    UiBuilder::upright(grid, UiPlace::at(top, {0, 0}, {upright_view.x, cell.y * upright_rows}));
    scroller.content = &grid;
    auto& handler = screen.add_component<LevelSelectionHandler>();
    for (int i = 0; i < Gamemng::level_buttons; ++i) {
        const int col = i % columns;
        const int row = i / columns;
        const glm::vec2 at{(static_cast<float>(col) - 4.5f) * cell.x,
                           -(static_cast<float>(row) + 0.5f) * cell.y};
        const glm::vec2 upright_at{
            (static_cast<float>(i % upright_columns) - (upright_columns - 1) * 0.5f) * cell.x,
            -(static_cast<float>(i / upright_columns) + 0.5f) * cell.y};
        SceneObject& b =
            ui.button(grid, "LevelButton" + std::to_string(i + 1), UiPlace::at(top, at, {132, 124}),
                      std::to_string(i + 1), colors::dim, [gm, i] { gm->onlevelclick(i); });
        UiBuilder::upright(b, UiPlace::at(top, upright_at, {132, 124}));
        b.get_component<engine::Image>()->sprite = gm->originalsprite;
        auto* button = b.get_component<engine::Button>();
        button->set_interactable(false);
        SceneObject& shine =
            ui.panel(b, "Shine", UiPlace::fill(-6.0f), {1.0f, 0.9f, 0.3f, 0.45f}, "glow");
        shine.get_component<engine::Image>()->raycast_target = false;
        shine.set_active(false);
        handler.shiners.push_back(&shine);
        SceneObject& padlock =
            ui.panel(b, "Padlock", UiPlace::at(center, {34, -30}, {52, 52}), colors::text, "lock");
        padlock.get_component<engine::Image>()->raycast_target = false;
        auto& lock = b.add_component<Levellock>();
        lock.padlock = &padlock;
        lock.number = b.child(0);
        auto& buzz = b.add_component<engine::AudioSource>();
        buzz.clip = engine::SoundBank::clip("locked_buzz");
        button->add_refusal_listener([l = &lock] { l->onlockedtap(); });
    }
    gm->levelselection = &grid;

    SceneObject& scroll = ui.panel(
        screen, "Scrollbar", UiPlace::at({1.0f, 0.5f}, {-90, -40}, {30, 780}), colors::dim, "bar");
    UiBuilder::upright(
        scroll, UiPlace::at(top_right, {-50, -290 - upright_view.y / 2}, {30, upright_view.y}));
    scroll.add_component<engine::ScrollBar>();
    scroller.scrollbar = &scroll;
    scroller.apply();
    gm->scrollbars = &scroll;

    ui.button(screen, "BackButton", UiPlace::at(top_left, {130, -80}, {200, 110}), ui_text("back"),
              colors::secondary, [gm] { gm->onlevelselectionback(); });
    gm->skipbuttonlevelselection =
        &ui.button(screen, "SkipButton", UiPlace::at(top_right, {-170, -80}, {280, 110}),
                   ui_text("skip_level"), colors::good, [gm] { gm->onlevelselectionskip(); });
    screen.set_active(false);
    gm->LevelSelection = &screen;
}

namespace {

// What a choice not in force looks like: a tile darker than a chosen one, with no tick.
constexpr glm::vec4 unchosen{0.24f, 0.30f, 0.42f, 1.0f};

// Sprite names for a chosen and an unchosen button, shared by the hand, control mode and vibration
// choices.
constexpr const char* selected_look = "level_open";
constexpr const char* normal_look = "button";

// The options panel's rows, top to bottom, with room below them for one more. The first is
// taller: its captions ("Tilt (gamepad)") may take two lines.
constexpr glm::vec2 options_size{1880, 1040};

float row_y(int row) {
    return row == 0 ? -185.0f : -300.0f - 100.0f * static_cast<float>(row - 1);
}

// Upright, each row's name stands over its choices, two to a line; the first row has two
// lines of them.
constexpr glm::vec2 upright_options_size{UiBuilder::upright_dialog_width, 1640};

float upright_row_top(int row) {
    return row == 0 ? 170.0f : 440.0f + 165.0f * static_cast<float>(row - 1);
}

float upright_row_height(int row) {
    return row == 0 ? 260.0f : 155.0f;
}

UiPlace upright_choice_place(int column) {
    const float x = (static_cast<float>(column % 2) - 0.5f) * 470.0f;
    const float y = -105.0f - 100.0f * static_cast<float>(column / 2);
    return UiPlace::at(top, {x, y}, {460, 90});
}

// A row of the options panel: its name on the left, its choices to the right.
SceneObject& option_row(UiBuilder& ui, SceneObject& box, const std::string& name, int row,
                        const std::string& title) {
    SceneObject& r =
        ui.group(box, name, UiPlace::at(top, {0, row_y(row)}, {1800, row == 0 ? 115.0f : 95.0f}));
    const float height = upright_row_height(row);
    UiBuilder::upright(r,
                       UiPlace::at(top, {0, -upright_row_top(row) - height * 0.5f}, {940, height}));
    UiBuilder::upright(ui.label(r, "Title", UiPlace::at({0.0f, 0.5f}, {150, 0}, {280, 90}), title,
                                44, colors::text, true),
                       UiPlace::at(top, {0, -28}, {900, 56}));
    return r;
}

// As tall as its row, and wide enough that a caption keeps the smallest readable size in a
// 480x320 window.
UiPlace choice_place(int column) {
    return {{0.0f, 0.0f},
            {0.0f, 1.0f},
            {502.0f + 372.0f * static_cast<float>(column), 0.0f},
            {365.0f, -5.0f},
            {0.5f, 0.5f}};
}

SceneObject& choice(UiBuilder& ui, SceneObject& row, const std::string& name, int column,
                    const std::string& caption, std::function<void()> on_click) {
    return UiBuilder::upright(
        ui.button(row, name, choice_place(column), caption, colors::secondary, std::move(on_click)),
        upright_choice_place(column));
}

// A choice that reads as chosen at a glance: filled and ticked while its toggle gives it the
// selected look, a dim tile otherwise. A switch says "on" or "off" as well.
ChoiceMark& mark_choice(UiBuilder& ui, SceneObject& button, const std::string& on = {},
                        const std::string& off = {}) {
    SceneObject& tick = ui.panel(button, "Tick", UiPlace::at({0.0f, 0.5f}, {34, 0}, {36, 36}),
                                 colors::text, "check");
    tick.get_component<engine::Image>()->raycast_target = false;
    // The caption keeps clear of the tick, ticked or not, so it never jumps.
    auto* caption = button.child(0)->get_component<engine::RectTransform>();
    caption->anchored_position.x = 22.0f;
    caption->size_delta.x = -76.0f;
    auto& mark = button.add_component<ChoiceMark>();
    mark.selectedsprite = selected_look;
    mark.tick = &tick;
    mark.caption = button.child(0)->get_component<engine::TextLabel>();
    mark.ontext = on;
    mark.offtext = off;
    mark.selectedcolor = colors::secondary;
    mark.normalcolor = unchosen;
    return mark;
}

// A volume: a slider across three choices' width, its value to the right.
void volume_row(UiBuilder& ui, SceneObject& box, const std::string& name, int row,
                const std::string& title, engine::AudioGroup group) {
    SceneObject& r = option_row(ui, box, name, row, title);
    SceneObject& slider = ui.panel(r, "Slider", UiPlace::at({0.0f, 0.5f}, {874, 0}, {1108, 70}),
                                   colors::secondary, "circle");
    UiBuilder::upright(slider, UiPlace::at(top, {-120, -105}, {700, 70}));
    auto& bar = slider.add_component<engine::ScrollBar>();
    bar.handle_size = 70.0f / 1108.0f;
    bar.track_color = {1.0f, 1.0f, 1.0f, 0.22f};
    engine::TextLabel& value =
        ui.label(r, "Value", choice_place(3), "100%", 44, colors::text, true);
    UiBuilder::upright(value, UiPlace::at(top, {350, -105}, {200, 90}));
    auto& volume = slider.add_component<VolumeSlider>();
    volume.group = group;
    volume.valuetext = &value;
}

void build_options(GameSceneParts& parts, SceneObject& box, SceneObject* keys_panel) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    // One toggle object carries the mode and vibration looks; the scene's own handlers
    // choose the mode.
    SceneObject& controls = option_row(ui, box, "ControlRow", 0, ui_text("controls"));
    auto& looks = controls.add_component<SpritesToggle>();
    const auto set_mode = [](int mode) {
        return [mode] {
            if (DrivingControls* d = DrivingControls::newinstance) {
                d->SetMobileController(mode);
                d->onnnnnnn();
            }
        };
    };
    looks.Buttons = {&choice(ui, controls, "ButtonsMode", 0, ui_text("buttons_mode"), set_mode(0)),
                     &choice(ui, controls, "TiltMode", 1, "Tilt (mouse)", set_mode(1)),
                     &choice(ui, controls, "WheelMode", 2, ui_text("wheel_mode"), set_mode(2))};
    looks.Buttons[1]->add_component<TiltModeCaption>();
    looks.joystickbutton =
        &choice(ui, controls, "JoystickMode", 3, ui_text("gamepad_mode"), set_mode(3));

    SceneObject& hands = option_row(ui, box, "HandRow", 1, ui_text("hand"));
    SceneObject& hand_buttons = ui.group(hands, "HandButtons", UiPlace::fill());
    auto& hand = hand_buttons.add_component<Handtoggle>();
    hand.updatedsprites = {selected_look, selected_look};
    hand.originalsprites = {normal_look, normal_look};
    mark_choice(ui, choice(ui, hand_buttons, "LeftHand", 0, ui_text("left"),
                           [&hand] { hand.lefthanded(); }));
    mark_choice(ui, choice(ui, hand_buttons, "RightHand", 1, ui_text("right"),
                           [&hand] { hand.righthanded(); }));

    SceneObject& feel = option_row(ui, box, "VibrationRow", 2, ui_text("vibration"));
    looks.Buttons.push_back(&choice(ui, feel, "VibrationButton", 0, ui_text("vibrate"),
                                    [&looks] { looks.onvibrationon(); }));
    looks.SpritesUpdate.assign(4, selected_look);
    looks.SpritesOriginal.assign(4, normal_look);
    for (std::size_t i = 0; i < 3; ++i) mark_choice(ui, *looks.Buttons[i]);
    mark_choice(ui, *looks.joystickbutton);
    mark_choice(ui, *looks.Buttons[3], ui_text("on"), ui_text("off"));

    SceneObject& sound = option_row(ui, box, "SoundRow", 3, ui_text("sound"));
    auto& pair = sound.add_component<Forsound>();
    pair.soundbuttons = {&choice(ui, sound, "SoundOff", 0, ui_text("off"), [gm] { gm->soundon(); }),
                         &choice(ui, sound, "SoundOn", 0, ui_text("on"), [gm] { gm->soundoff(); })};
    // The switch's two faces look as the other switches do when off and on.
    pair.soundbuttons[0]->get_component<engine::Image>()->sprite = normal_look;
    pair.soundbuttons[1]->get_component<engine::Image>()->sprite = selected_look;
    mark_choice(ui, *pair.soundbuttons[0]);
    mark_choice(ui, *pair.soundbuttons[1]);
    Checkforsounds* music = parts.music;
    // Actions are grey, so only a chosen setting is blue.
    UiBuilder::upright(
        ui.button(sound, "NextTrack", choice_place(1), ui_text("next_track"), colors::dim,
                  [music] {
                      if (music) music->onclick();
                  }),
        upright_choice_place(1));

    volume_row(ui, box, "MusicRow", 4, ui_text("music"), engine::AudioGroup::music);
    volume_row(ui, box, "EffectsRow", 5, ui_text("effects"), engine::AudioGroup::effects);

    SceneObject& keys = option_row(ui, box, "KeysRow", 6, ui_text("keys"));
    UiBuilder::upright(ui.button(keys, "ChangeKeys", choice_place(0), ui_text("change_key"),
                                 colors::dim, [keys_panel] { keys_panel->set_active(true); }),
                       upright_choice_place(0));

    // The 3D view's size against the window's; lower draws faster on a slow machine.
    SceneObject& scale_row = option_row(ui, box, "RenderScaleRow", 7, ui_text("render_scale"));
    SceneObject& scale = choice(ui, scale_row, "RenderScale", 0, ui_text("auto_scale"), {});
    auto& scale_choice = scale.add_component<RenderScaleChoice>();
    scale.get_component<engine::Button>()->add_listener([&scale_choice] { scale_choice.Next(); });
}

// The driving keys, over the options: one button per action shows its key and waits for a
// new one when pressed.
SceneObject& build_keys_panel(UiBuilder& ui, SceneObject& options) {
    SceneObject& panel = ui.dialog(options, "KeysPanel", {1200, 1000}, ui_text("keys"));
    SceneObject& box = UiBuilder::dialog_box(panel);
    ui.button(box, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X", colors::dim,
              [p = &panel] { p->set_active(false); });
    auto& remap = panel.add_component<KeyRemap>();
    const std::pair<const char*, std::string> actions[] = {
        {"GasKey", ui_text("gas")},         {"BrakeKey", ui_text("brake")},
        {"LeftKey", ui_text("steer_left")}, {"RightKey", ui_text("steer_right")},
        {"ReverseKey", ui_text("reverse")},
    };
    for (int a = 0; a < engine::KeyBindings::action_count; ++a) {
        const float y = -180.0f - 110.0f * static_cast<float>(a);
        ui.label(box, std::string(actions[a].first) + "Title",
                 UiPlace::at(top, {-230, y}, {440, 90}), actions[a].second, 44, colors::text, true);
        SceneObject& b = ui.button(box, actions[a].first, UiPlace::at(top, {230, y}, {340, 90}), "",
                                   colors::secondary, [r = &remap, a] { r->onkey(a); });
        remap.keytexts.push_back(b.child(0)->get_component<engine::TextLabel>());
    }
    remap.prompt = &ui.label(box, "Prompt", UiPlace::at(top, {0, -740}, {1080, 80}), "", 38);
    UiBuilder::upright(*remap.prompt, UiPlace::at(top, {0, -740}, {940, 80}));
    ui.button(box, "ResetButton", UiPlace::at(bottom, {0, 90}, {380, 100}), ui_text("reset_keys"),
              colors::dim, [r = &remap] { r->onreset(); });
    return panel;
}

}  // namespace

// Options, privacy and quit: the panels the main menu opens over itself.
void build_menu_dialogs(GameSceneParts& parts, SceneObject& canvas) {
    UiBuilder& ui = parts.ui;
    Gamemng* gm = parts.gm;
    SceneObject& options = ui.dialog(canvas, "OptionsPanel", options_size, ui_text("options"));
    SceneObject& obox = UiBuilder::dialog_box(options);
    UiBuilder::upright(obox, UiPlace::at(center, {0, 0}, upright_options_size));
    ui.button(obox, "CloseButton", UiPlace::at(top_right, {-60, -60}, {90, 90}), "X", colors::dim,
              [o = &options] { o->set_active(false); });
    // The options' last child, so it lies over the options that open it.
    build_options(parts, obox, &build_keys_panel(ui, options));
    pause_menu_icons(parts, options);
    gm->optionspanel = &options;

    SceneObject& privacy = ui.dialog(canvas, "PrivacyPanel", {1200, 700}, ui_text("privacy"));
    SceneObject& privacy_box = UiBuilder::dialog_box(privacy);
    ui.label(privacy_box, "Text", UiPlace::at(center, {0, 20}, {1100, 200}),
             ui_text("privacy_text"), 40);
    ui.button(privacy_box, "CloseButton", UiPlace::at(bottom, {0, 90}, {280, 110}), ui_text("ok"),
              colors::primary, [o = &privacy] { o->set_active(false); });
    privacy.add_component<PrivacyPolicyAd>();
    pause_menu_icons(parts, privacy);
    gm->PrivacyPanel = &privacy;

    // Narrow, and left of the middle, to keep clear of its placement's big banner in the top
    // right corner at every window shape.
    SceneObject& exit = ui.dialog(canvas, "ExitPanel", {760, 440}, ui_text("quit_the_game"));
    SceneObject& exit_box = UiBuilder::dialog_box(exit);
    exit_box.get_component<engine::RectTransform>()->anchored_position = {-110, 0};
    // Upright, the banner ends above it, and it stands in the middle.
    UiBuilder::upright(exit_box, UiPlace::at(center, {0, 0}, {760, 440}));
    ui.button(exit_box, "YesButton", UiPlace::at(bottom, {-170, 100}, {280, 120}), ui_text("yes"),
              colors::danger, [gm] { gm->onquityes(); });
    ui.button(exit_box, "NoButton", UiPlace::at(bottom, {170, 100}, {280, 120}), ui_text("no"),
              colors::secondary, [gm] { gm->onquitno(); });
    exit.add_component<Exitpanelads>();
    gm->exitpanel = &exit;
}

}  // namespace game_scene
