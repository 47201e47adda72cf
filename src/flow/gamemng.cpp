/*
 * Sets the game scene to its start state and leads the player from the main menu to a level's
 * loading screen. Creation and start arrange the panels, write the first-run values and leave the
 * level's components disabled; the frame update then copies the stored balance to the labels and
 * runs the tutorial hint and the miss-out timer. A level click stores the chosen row, shows its
 * course and picks the loading screen that follows. Progress and one-time choices travel between
 * these steps through the preference store, while the panels' visibility serves as state for
 * several decisions.
 */
#include "flow/gamemng.hpp"

#include <algorithm>
#include <string>

#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "driving/tags.hpp"
#include "flow/game_prefs.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "presentation/menus/levellock.hpp"
#include "presentation/settings/handtoggle.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/analytics/custom_analytics.hpp"
#include "services/loading/loading.hpp"
#include "services/loading/loadingscreen.hpp"
#include "services/loading/mainloading.hpp"

void Gamemng::on_create() {
    panel::hide(WIRED(alternatelefthandmap));
    panel::hide(WIRED(alternaterighthandmap));
    // The scene starts on the normal camera. The map button reads which way to switch from this
    // camera's visibility, so the two cameras must start in opposite states.
    panel::show(WIRED(orgcam));
    panel::hide(WIRED(newcam));

    // This is written on every creation and not just on a first run, so it replaces whatever value
    // the store held from before.
    prefs().set(keys::neverask, 1);

    panel::hide(WIRED(alreadyrated));
    // Until a rating is stored, the stars and both buttons of the dialog start hidden. With a
    // rating stored they are left as the scene has them.
    if (prefs().get(keys::israted) == 0) {
        for (engine::SceneObject* star : WIRED(rateusimages)) panel::hide(star);
        panel::hide(WIRED(thankyoubutton));
        panel::hide(WIRED(rateusbutton));
    }

    panel::hide(WIRED(tutorial));

    // The member and the class-wide slot both point at this object. The slot is how code without a
    // pointer to the manager reaches it, and ontutplay goes through it too.
    instance = this;
    newinstance = this;
    isactivenow = false;

    // The time scale belongs to the whole game, not to this scene, so a value left over from
    // before is put back to normal speed here.
    engine::game_time().set_time_scale(1.0f);
    set_scrollbar(0.0f);

    panel::set_text(WIRED(levelskiptext), "");
    panel::set_text(WIRED(secondlevelskippertext), "");
    panel::set_text(WIRED(onpauskippertext), "");
    panel::set_text(WIRED(onpauseskippersecondtext), "");
    panel::set_text(WIRED(coinbartext), std::to_string(prefs().get(keys::cones)));
    panel::set_text(WIRED(completebuttontext), "");
    panel::set_text(WIRED(secondlevelskippertext2), "");
    panel::set_text(WIRED(onpauseskippersecondtexttwo), "");

    // The miss-out image starts empty, and on_update leaves it so while isactivenow is false.
    panel::set_fill(WIRED(missoutfillimage), 0.0f);
    register_rewards();
}

void Gamemng::on_start() {
    // These flags are kept in the preference store and can outlast the run that set them, so an
    // attempt cut short earlier is dropped before any panel is arranged.
    forget_attempt();
    // The first run gets sound on and 100 cones, half of skip_price, so the opening balance alone
    // does not pay for a skip. The marker key is set in the same branch, so later starts keep the
    // player's own values. isvolume has to be written before the mute check further down, which
    // would silence the game on a 0.
    if (prefs().get(keys::isgamestarted) == 0) {
        prefs().set(keys::isvolume, 1);
        prefs().set(keys::cones, 100);
        prefs().set(keys::isgamestarted, 1);
        if (WIRED(mainmenuaudio)) mainmenuaudio->play();
    }
    // From here on the menu music starts whenever the music switcher brings it back.
    if (WIRED(mainmenuaudio)) mainmenuaudio->play_on_awake = true;
    // The switch is the player's: a game left silent comes back silent.
    if (prefs().get(keys::isvolume) == 0) engine::app().audio().set_master_volume(0.0f);

    if (prefs().get(keys::isnowfortut) == 0 && WIRED(newtut)) {
        panel::show(WIRED(newtut));
        // All seven children are hidden first, the base and the six control hints, and then the
        // base alone is shown. A hint for the current controls is added by on_update once
        // Handtoggle::ischeck is up.
        for (std::size_t i = 0; i <= 6; ++i) panel::hide(newtut->child(i));
        panel::show(newtut->child(0));
    }

    for (engine::SceneObject* p :
         {WIRED(loadingforads), WIRED(missoutbutton), WIRED(revivepanel), WIRED(ratepanel),
          WIRED(threetimesconesreward), WIRED(LastLevelcannotbeskipped), WIRED(secondlevelskipper),
          WIRED(storepanel), WIRED(askforlevelskiponpanel)}) {
        panel::hide(p);
    }
    panel::show(WIRED(pausebutton));
    panel::show(WIRED(MainMenu));
    panel::hide(WIRED(watchvideonowcollision));
    panel::hide(WIRED(LevelSelection));
    panel::show(WIRED(gameplayui));
    for (engine::SceneObject* p :
         {WIRED(pausepanel), WIRED(failedpanel), WIRED(successpanel), WIRED(exitpanel),
          WIRED(loadingscreen), WIRED(mainloadingscreen)}) {
        panel::hide(p);
    }

    // Nothing of the level runs until a level is started.
    panel::set_enabled<Loading>(WIRED(loadingscreen), false);
    // Hiding a panel and disabling its component are separate steps here. Code that opens a
    // loading screen therefore has to enable the component as well as show the object, as Play and
    // mainon do.
    panel::set_enabled<Mainloading>(WIRED(mainloadingscreen), false);
    panel::set_enabled<Failure>(WIRED(managerfailure), false);
    panel::set_enabled<Levelm>(WIRED(manager), false);

    panel::hide(WIRED(PrivacyPanel));
    panel::hide(WIRED(optionspanel));
    panel::hide(WIRED(onpauseskippersecond));
    panel::hide(WIRED(onpauseskipper));

    panel::set_text(WIRED(collisiontext1), " ");
    panel::set_text(WIRED(collisiontext2), " ");

    // The leading colons are needed: inside this class the plain name means the member
    // loadingscreen, a panel pointer, and not the component type. The component is enabled while
    // its panel stays hidden.
    panel::set_enabled<::loadingscreen>(WIRED(revivepanel), true);
    panel::show(WIRED(OP2));
}

void Gamemng::on_update() {
    // The hint is chosen again every frame while the tutorial is unfinished, so a change of
    // control mode or handedness shows at once. ontutplay ends this by storing 1 under
    // isnowfortut.
    if (prefs().get(keys::isnowfortut) == 0 && Handtoggle::ischeck) show_tutorial_hint();

    // Only a store edited by hand can hold a debt; the player is never shown one.
    const std::string balance = std::to_string(std::max(0, prefs().get(keys::cones)));
    // Writing the labels every frame means that a handler which changes the cones has only to
    // write the store; the four labels follow on the next update.
    for (engine::TextLabel* label :
         {WIRED(coinbartext), WIRED(fortesttext), WIRED(failtextconessnumbertext),
          WIRED(completetextconessnumbertext)}) {
        panel::set_text(label, balance);
    }

    // Rows count from 0, so with 80 buttons this holds from 79 on, when the last button is
    // unlocked and the selection has nothing left to skip to.
    if (prefs().get(keys::levelsunlocked) >= level_buttons - 1)
        panel::hide(WIRED(skipbuttonlevelselection));

    if (isactivenow) {
        if (auto* fill = panel::component<engine::Image>(WIRED(missoutfillimage))) {
            // The wrap is tested before the step is added, so a new round begins with one frame's
            // share and not at 0. With frames of 0.05 the fill climbs to about 1.0 in twenty
            // frames, and the next frame sets it to 0 and then to 0.05.
            if (fill->fill_amount >= 0.98f) fill->fill_amount = 0.0f;
            fill->fill_amount += engine::game_time().delta_time();
        }
    }
}

// Shows the base and the hint that suits the control mode and the hand setting. Mode 0 uses
// children 1 and 2, mode 1 uses 5 and 6, mode 2 uses 3 and 4, the second of each pair for the left
// hand: mode 2 with a stored 1 shows child 4. The child order in the scene must match these
// numbers.
void Gamemng::show_tutorial_hint() {
    if (!WIRED(newtut)) return;
    for (std::size_t i = 0; i <= 5; ++i) panel::hide(newtut->child(i));
    panel::show(newtut->child(0));
    // A stored 1 selects the left-handed layout, despite the key's name. onmapbutton reads the key
    // the same way, so the two must change together.
    const bool left_handed = prefs().get(keys::Righthanded) == 1;
    int hint = -1;
    switch (mobile_control_type()) {
        case 0:
            hint = left_handed ? 2 : 1;
            break;
        case 1:
            hint = left_handed ? 6 : 5;
            break;
        case 2:
            hint = left_handed ? 4 : 3;
            break;
        default:
            break;  // the joystick has no hint
    }
    // The starting value of -1 stands for no hint and must be caught here, because the cast to an
    // unsigned index would turn it into a huge number.
    if (hint >= 0) panel::show(newtut->child(static_cast<std::size_t>(hint)));
}

// A button opens only if its row is both unlocked and present in the level table. With
// levelsunlocked at 4 and 50 rows, buttons 0 to 4 open; with 60 unlocked and 50 rows, 0 to 49
// open. Without a level table the row count is 0 and every button is locked.
void Gamemng::levelgridrefresh() {
    if (!WIRED(levelselection)) return;
    const int unlocked = prefs().get(keys::levelsunlocked);
    const int rows = level_count();
    // Sets the three signs of a button's state together: whether it can be pressed, its picture
    // and its lock. Each part is optional, and a null button is skipped. Note that setlocked takes
    // the opposite sense of open.
    auto set_open = [this](engine::SceneObject* button, bool open) {
        if (!button) return;
        if (auto* b = button->get_component<engine::Button>()) b->set_interactable(open);
        if (auto* image = button->get_component<engine::Image>()) {
            image->sprite = open ? updatedsprite : originalsprite;
        }
        if (auto* lock = button->get_component<Levellock>()) lock->setlocked(!open);
    };
    for (int i = 0; i < level_buttons; ++i) {
        // A button past the end of the level table would start a level that is not there.
        set_open(levelselection->child(static_cast<std::size_t>(i)), i <= unlocked && i < rows);
    }
    // The loop already opens button 0 for any unlocked count from 0 up. This line matters when the
    // stored count is negative: a player on the first level can still start it, provided the table
    // has a row.
    if (prefs().get(keys::levelnumber) == 0 && rows > 0) set_open(levelselection->child(0), true);
}

// Brings the level buttons up to date before the selection becomes visible, so no stale lock is
// seen. The short loading screen is then laid over it, with ispaly raised beforehand so that its
// closing is not taken for the start of a level.
void Gamemng::Play() {
    ispaly = true;
    levelgridrefresh();
    panel::hide(WIRED(MainMenu));
    panel::show(WIRED(LevelSelection));
    panel::hide(WIRED(OP2));
    panel::set_enabled<Loading>(WIRED(loadingscreen), true);
    panel::hide(WIRED(gameplayui));
    panel::show(WIRED(loadingscreen));
    // There may be no ad service instance, so the pointer is tested and the menu carries on
    // without an advert.
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->ShowInterstitial();
    CustomAnalytics::logDesignEvent("Play_Main_Menu");
}

void Gamemng::onlevelselectionback() {
    panel::hide(WIRED(LevelSelection));
    panel::show(WIRED(MainMenu));
    if (PlenvoAds* ads = PlenvoAds::Instance()) ads->ShowInterstitial();
    CustomAnalytics::logDesignEvent("On_Back_LevelSelection");
}

// Takes a row index counted from 0, not the number the player sees. The row is stored and its
// course made visible first; the level itself is left to the loading screen opened at the end, or
// to the answer to the collision offer.
void Gamemng::onlevelclick(int levelnumber) {
    const int rows = level_count();
    if (levelnumber < 0 || levelnumber >= rows) {
        engine::log().error("onlevelclick: level index " + std::to_string(levelnumber) +
                            " is not a row of the level table (" + std::to_string(rows) +
                            " rows); starting level index 0");
        // With an empty table even index 0 is not a row. It is still stored, and the size test
        // before the table is indexed below keeps that case from reading past the end.
        levelnumber = 0;
    }
    panel::hide(WIRED(storepanel));
    // Whatever store visit a skip began ends here; a later close must not start a level.
    prefs().set(keys::fromlevel, 0);
    prefs().set(keys::levelnumber, levelnumber);
    if (WIRED(lm)) {
        // Every course is hidden before the chosen one is shown. The order matters if two rows
        // share a course root: the shared object ends up visible, where hiding afterwards would
        // remove it again.
        for (const levels& row : lm->Make_Level) panel::hide(row.CourseRoot);
        if (levelnumber < rows)
            panel::show(lm->Make_Level[static_cast<std::size_t>(levelnumber)].CourseRoot);
    }
    panel::hide(WIRED(LevelSelection));

    // The panel that is open tells where the call came from. A pause-skip dialog leads to the
    // short loading screen, the collision offer only leaves a mark in ismain, and any other case,
    // such as a press in the level selection, opens the main loading screen.
    if (panel::showing(WIRED(onpauseskippersecond)) || panel::showing(WIRED(onpauseskipper))) {
        panel::set_enabled<Loading>(WIRED(loadingscreen), true);
        panel::show(WIRED(loadingscreen));
    } else if (panel::showing(WIRED(watchvideonowcollision))) {
        // The offer's answer opens the main loading screen.
        prefs().set(keys::ismain, 1);
    } else {
        panel::set_enabled<Mainloading>(WIRED(mainloadingscreen), true);
        panel::show(WIRED(mainloadingscreen));
    }

    set_scrollbar(0.0f);
    // The event carries the number the player sees, so row 4 is logged as On_Level_No_5.
    CustomAnalytics::logDesignEvent("On_Level_No_" + std::to_string(levelnumber + 1));
}

// Ends the tutorial for good: once isnowfortut is stored, on_update stops choosing hints and
// on_start no longer opens the overlay. The player's engine is started here as well.
void Gamemng::ontutplay() {
    panel::hide(WIRED(newtut));
    if (Gamemng* current = newinstance) panel::show(WIRED_IN(current, animcam));
    prefs().set(keys::isnowfortut, 1);
    start_engine(scene().find_by_tag(tags::player));
    CustomAnalytics::logDesignEvent("Level_Tutorial_Play");
}

void Gamemng::onmapbutton() {
    CustomAnalytics::logDesignEvent("On_Map_Collisions" + level_shown());
    const bool left_handed = prefs().get(keys::Righthanded) == 1;
    // The direction is read once, before any panel changes, because the normal camera's visibility
    // is the only record of whether the map is open. Reading it again further down would give the
    // opposite answer.
    const bool to_map = panel::showing(WIRED(orgcam));
    engine::SceneObject* overlay =
        left_handed ? WIRED(alternatelefthandmap) : WIRED(alternaterighthandmap);
    if (to_map) {
        panel::show(overlay);
        panel::show(WIRED(newcam));
        panel::hide(WIRED(orgcam));
        panel::hide(WIRED(gameplayui));
    } else {
        panel::hide(overlay);
        panel::hide(WIRED(newcam));
        panel::show(WIRED(orgcam));
        panel::show(WIRED(gameplayui));
    }
    engine::SceneObject* vehicle = scene().find_by_tag(tags::player);
    // Gas and speed are cleared both on opening and on closing the map, so no gas input from
    // before the switch is carried into the drive that follows.
    stop_vehicle(vehicle);
    // The vehicle stands still while the map is shown.
    set_kinematic(vehicle, to_map);
}

void Gamemng::privacymine() {
    engine::app().links().open(engine::app().settings().privacy_policy_url);
    CustomAnalytics::logDesignEvent("Privacy_Button_Pressed");
}

// Enables the component, which on_start left disabled, and then shows its panel. These are the
// same two steps that onlevelclick takes for an ordinary start.
void Gamemng::mainon() {
    panel::set_enabled<Mainloading>(WIRED(mainloadingscreen), true);
    panel::show(WIRED(mainloadingscreen));
}

void Gamemng::set_scrollbar(float value) {
    if (auto* bar = panel::component<engine::ScrollBar>(WIRED(scrollbars))) bar->set_value(value);
}

// Failure and Levelm are switched as a pair, so a level does not run with only one of them active.
// on_start turns both off.
void Gamemng::set_outcome_and_level(bool enabled) {
    panel::set_enabled<Failure>(WIRED(managerfailure), enabled);
    panel::set_enabled<Levelm>(WIRED(manager), enabled);
}

// The attempt's flags would otherwise bring its result panel back over the menus when the
// store or the rating dialog closes.
void Gamemng::forget_attempt() {
    for (std::string_view flag :
         {keys::nowfail, keys::nowsuccess, keys::nowrevive, keys::fromlevel})
        prefs().set(flag, 0);
}

void Gamemng::open_short_loading() {
    panel::show(WIRED(loadingscreen));
    panel::set_enabled<Loading>(WIRED(loadingscreen), true);
}

int Gamemng::level_count() const {
    // A missing level table counts as no rows. The size is cast to int because callers compare it
    // with signed indices, which may be negative.
    return WIRED(lm) ? static_cast<int>(lm->Make_Level.size()) : 0;
}

int Gamemng::advance_levelnumber() {
    // The table's end wraps to the first level: with 50 rows a stored 12 becomes 13 and a stored
    // 49 becomes 0. The saturated sum keeps a stored value at the int limit from overflowing, and
    // the comparison then sends it to 0 too.
    int next = saturated_sum(prefs().get(keys::levelnumber), 1);
    if (next >= level_count()) next = 0;
    prefs().set(keys::levelnumber, next);
    return next;
}

void Gamemng::start_engine(engine::SceneObject* vehicle) {
    if (auto* car = panel::component<engine::VehicleController>(vehicle)) car->start_engine();
}

// Clears what the controller holds, its gas input and its speed value. The physics body is not
// touched here, which is why onmapbutton also calls set_kinematic.
void Gamemng::stop_vehicle(engine::SceneObject* vehicle) {
    if (auto* car = panel::component<engine::VehicleController>(vehicle)) {
        car->set_gas_input(0.0f);
        car->gas_input = 0.0f;
        car->speed = 0.0f;
    }
}

void Gamemng::set_kinematic(engine::SceneObject* vehicle, bool kinematic) {
    if (auto* body = panel::component<engine::RigidBody>(vehicle)) body->set_kinematic(kinematic);
}

int Gamemng::mobile_control_type() {
    // Only the settings object is cached. The mode is read from it on each call, so a change made
    // in the settings is seen by the next caller.
    if (!controllerSettings) controllerSettings = &engine::VehicleSettings::instance();
    return controllerSettings->control_mode;
}

void Gamemng::describe(engine::TypeInfo& t) {
    // The strings are the names scripts use, so renaming a member must not change its string. The
    // first entry spells out std::pair so that the element type can be deduced for the bare braces
    // after it. All entries of one table must therefore have the same member type, here a pointer
    // to a scene object.
    for (const auto& [name, member] : {
             std::pair{"MainMenu", &Gamemng::MainMenu},
             {"OP2", &Gamemng::OP2},
             {"LevelSelection", &Gamemng::LevelSelection},
             {"levelselection", &Gamemng::levelselection},
             {"scrollbars", &Gamemng::scrollbars},
             {"skipbuttonlevelselection", &Gamemng::skipbuttonlevelselection},
             {"optionspanel", &Gamemng::optionspanel},
             {"PrivacyPanel", &Gamemng::PrivacyPanel},
             {"exitpanel", &Gamemng::exitpanel},
             {"gameplayui", &Gamemng::gameplayui},
             {"pausebutton", &Gamemng::pausebutton},
             {"pausepanel", &Gamemng::pausepanel},
             {"failedpanel", &Gamemng::failedpanel},
             {"successpanel", &Gamemng::successpanel},
             {"revivepanel", &Gamemng::revivepanel},
             {"car", &Gamemng::car},
             {"managerfailure", &Gamemng::managerfailure},
             {"manager", &Gamemng::manager},
             {"orgcam", &Gamemng::orgcam},
             {"newcam", &Gamemng::newcam},
             {"alternatelefthandmap", &Gamemng::alternatelefthandmap},
             {"alternaterighthandmap", &Gamemng::alternaterighthandmap},
             {"animcam", &Gamemng::animcam},
             {"newtut", &Gamemng::newtut},
             {"tutorial", &Gamemng::tutorial},
             {"loadingscreen", &Gamemng::loadingscreen},
             {"mainloadingscreen", &Gamemng::mainloadingscreen},
             {"loadingforads", &Gamemng::loadingforads},
             {"loadingfornext", &Gamemng::loadingfornext},
             {"storepanel", &Gamemng::storepanel},
             {"askforlevelskiponpanel", &Gamemng::askforlevelskiponpanel},
             {"secondlevelskipper", &Gamemng::secondlevelskipper},
             {"LastLevelcannotbeskipped", &Gamemng::LastLevelcannotbeskipped},
             {"onpauseskipper", &Gamemng::onpauseskipper},
             {"onpauseskippersecond", &Gamemng::onpauseskippersecond},
             {"threetimesconesreward", &Gamemng::threetimesconesreward},
             {"missoutbutton", &Gamemng::missoutbutton},
             {"missoutfillimage", &Gamemng::missoutfillimage},
             {"watchvideonowcollision", &Gamemng::watchvideonowcollision},
             {"ratepanel", &Gamemng::ratepanel},
             {"alreadyrated", &Gamemng::alreadyrated},
             {"thankyoubutton", &Gamemng::thankyoubutton},
             {"rateusbutton", &Gamemng::rateusbutton},
             {"Feedback_Thankyou", &Gamemng::Feedback_Thankyou},
         }) {
        t.field(name, member);
    }
    // The text labels need a table of their own, since their member type differs from that of the
    // panels.
    for (const auto& [name, member] : {
             std::pair{"levelskiptext", &Gamemng::levelskiptext},
             {"secondlevelskippertext", &Gamemng::secondlevelskippertext},
             {"secondlevelskippertext2", &Gamemng::secondlevelskippertext2},
             {"onpauskippertext", &Gamemng::onpauskippertext},
             {"onpauseskippersecondtext", &Gamemng::onpauseskippersecondtext},
             {"onpauseskippersecondtexttwo", &Gamemng::onpauseskippersecondtexttwo},
             {"collisiontext1", &Gamemng::collisiontext1},
             {"collisiontext2", &Gamemng::collisiontext2},
             {"rewardtext", &Gamemng::rewardtext},
             {"rewardtoast", &Gamemng::rewardtoast},
             {"coinbartext", &Gamemng::coinbartext},
             {"fortesttext", &Gamemng::fortesttext},
             {"storeneedtext", &Gamemng::storeneedtext},
             {"failtextconessnumbertext", &Gamemng::failtextconessnumbertext},
             {"completetextconessnumbertext", &Gamemng::completetextconessnumbertext},
             {"completebuttontext", &Gamemng::completebuttontext},
         }) {
        t.field(name, member);
    }
    // These three are lists of scene objects, a third member type.
    for (const auto& [name, member] : {
             std::pair{"newgear", &Gamemng::newgear},
             {"rateusimages", &Gamemng::rateusimages},
             {"Feedbackbuttons", &Gamemng::Feedbackbuttons},
         }) {
        t.field(name, member);
    }
    // Each of these fields has a type that no other registered field shares, so they are
    // registered singly.
    t.field("lm", &Gamemng::lm);
    t.field("mainmenuaudio", &Gamemng::mainmenuaudio);
    t.field("instance", &Gamemng::instance);

    // This table holds the handlers that take no argument and return nothing. A new button handler
    // must be entered here to be reachable by name.
    for (const auto& [name, handler] : {
             std::pair{"Play", &Gamemng::Play},
             {"onlevelselectionback", &Gamemng::onlevelselectionback},
             {"ontutplay", &Gamemng::ontutplay},
             {"onmapbutton", &Gamemng::onmapbutton},
             {"privacymine", &Gamemng::privacymine},
             {"mainon", &Gamemng::mainon},
             {"levelgridrefresh", &Gamemng::levelgridrefresh},
             {"onsuccessnext", &Gamemng::onsuccessnext},
             {"onsuccessnextalternate", &Gamemng::onsuccessnextalternate},
             {"onsuccessrestart", &Gamemng::onsuccessrestart},
             {"onsuccesshome", &Gamemng::onsuccesshome},
             {"OnsuccessPause", &Gamemng::OnsuccessPause},
             {"onfailrestart", &Gamemng::onfailrestart},
             {"onfailhome", &Gamemng::onfailhome},
             {"Onfailpause", &Gamemng::Onfailpause},
             {"newfailclose", &Gamemng::newfailclose},
             {"onfailskip", &Gamemng::onfailskip},
             {"onrevivenew", &Gamemng::onrevivenew},
             {"onreviveback", &Gamemng::onreviveback},
             {"pause", &Gamemng::pause},
             {"onpauseresume", &Gamemng::onpauseresume},
             {"onpauserestart", &Gamemng::onpauserestart},
             {"onpausehome", &Gamemng::onpausehome},
             {"pauseres", &Gamemng::pauseres},
             {"onlevelselectionskip", &Gamemng::onlevelselectionskip},
             {"onskipleveloptionscross", &Gamemng::onskipleveloptionscross},
             {"showvideopausetwo", &Gamemng::showvideopausetwo},
             {"increasetextpausetwo", &Gamemng::increasetextpausetwo},
             {"onskipleveloptionswatchvideo", &Gamemng::onskipleveloptionswatchvideo},
             {"onskipleveloptionswatchcones", &Gamemng::onskipleveloptionswatchcones},
             {"onsecondskipleveloptionswatchvideo", &Gamemng::onsecondskipleveloptionswatchvideo},
             {"onsecondskipleveloptionswatchcones", &Gamemng::onsecondskipleveloptionswatchcones},
             {"onsecondlevelskipperskipnextlevelalso",
              &Gamemng::onsecondlevelskipperskipnextlevelalso},
             {"onsecondlevelskippercontinueplay", &Gamemng::onsecondlevelskippercontinueplay},
             {"onsecondlevelskippercross", &Gamemng::onsecondlevelskippercross},
             {"onpauseskipperopen", &Gamemng::onpauseskipperopen},
             {"onpauseskippercross", &Gamemng::onpauseskippercross},
             {"onpausecones", &Gamemng::onpausecones},
             {"showvideopauseone", &Gamemng::showvideopauseone},
             {"increasetextpauseone", &Gamemng::increasetextpauseone},
             {"onskipleveloptionswatchcones2", &Gamemng::onskipleveloptionswatchcones2},
             {"onpausewatchvideo", &Gamemng::onpausewatchvideo},
             {"onsecondpauseskipperpanelContinueplay",
              &Gamemng::onsecondpauseskipperpanelContinueplay},
             {"onsecondpauseskipperpanelcross", &Gamemng::onsecondpauseskipperpanelcross},
             {"onlastlevelcannotbeskippedcross", &Gamemng::onlastlevelcannotbeskippedcross},
             {"showvideomain", &Gamemng::showvideomain},
             {"increasetextmain", &Gamemng::increasetextmain},
             {"onmainwatchvideo", &Gamemng::onmainwatchvideo},
             {"threetimeswatchvideo", &Gamemng::threetimeswatchvideo},
             {"showvideostore", &Gamemng::showvideostore},
             {"increasetextstore", &Gamemng::increasetextstore},
             {"onmissout", &Gamemng::onmissout},
             {"hiderewardtoast", &Gamemng::hiderewardtoast},
             {"onstoreopen", &Gamemng::onstoreopen},
             {"onstorecross", &Gamemng::onstorecross},
             {"showvideoadapted", &Gamemng::showvideoadapted},
             {"onLevelCollisionAdapted", &Gamemng::onLevelCollisionAdapted},
             {"onLevelCollisionAdaptedno", &Gamemng::onLevelCollisionAdaptedno},
             {"onneverask", &Gamemng::onneverask},
             {"rateus", &Gamemng::rateus},
             {"onrated", &Gamemng::onrated},
             {"onrated2", &Gamemng::onrated2},
             {"oncloserate", &Gamemng::oncloserate},
             {"soundon", &Gamemng::soundon},
             {"soundoff", &Gamemng::soundoff},
             {"moreapps", &Gamemng::moreapps},
             {"Exit", &Gamemng::Exit},
             {"onquityes", &Gamemng::onquityes},
             {"onquitno", &Gamemng::onquitno},
         }) {
        t.method(name, handler);
    }
    // These handlers take an argument, an int or, for onfeedback, a string, so their types do not
    // fit the table above.
    t.method("onlevelclick", &Gamemng::onlevelclick);
    t.method("onstorepanelIAPbuttons", &Gamemng::onstorepanelIAPbuttons);
    t.method("onstorepanelIAP", &Gamemng::onstorepanelIAP);
    t.method("rateuspanel", &Gamemng::rateuspanel);
    t.method("onfeedback", &Gamemng::onfeedback);
}
