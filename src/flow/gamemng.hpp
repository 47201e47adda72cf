#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/class_field.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"
#include "presentation/text/ui_texts.hpp"

namespace engine {
class TypeInfo;
class AudioSource;
class SceneObject;
class TextLabel;
class VehicleSettings;
}  // namespace engine

class Levelm;
enum class RewardCode : int;

// The game-flow manager: holds every panel of the game scene and the handlers their
// buttons call. It writes the first-run defaults, puts the panels in their start state,
// refreshes the cone labels every frame, and takes the player from the main menu through
// the level selection into a level and, from the result panels, on to the next one.
class Gamemng final : public engine::Component {
public:
    // The level selection always has this many buttons, whatever the level table holds.
    static constexpr int level_buttons = 80;
    // Every cones debit: a skip or a revive.
    static constexpr int skip_price = 200;
    // Skips stop at the last level; the level-selection video skip already at this row.
    static constexpr int last_skip_row = 79;
    static constexpr int last_video_skip_row = 49;

    // Menus and level selection
    engine::SceneObject* MainMenu = nullptr;
    engine::SceneObject* OP2 = nullptr;
    engine::SceneObject* LevelSelection = nullptr;
    engine::SceneObject* levelselection = nullptr;  // child i is the button of level index i
    engine::SceneObject* scrollbars = nullptr;      // carries the level selection's ScrollBar
    engine::SceneObject* skipbuttonlevelselection = nullptr;
    std::string updatedsprite;   // an open level button
    std::string originalsprite;  // a locked level button
    engine::SceneObject* optionspanel = nullptr;
    engine::SceneObject* PrivacyPanel = nullptr;
    engine::SceneObject* exitpanel = nullptr;

    // Gameplay
    engine::SceneObject* gameplayui = nullptr;
    engine::SceneObject* pausebutton = nullptr;
    engine::SceneObject* pausepanel = nullptr;
    engine::SceneObject* failedpanel = nullptr;
    engine::SceneObject* successpanel = nullptr;
    engine::SceneObject* revivepanel = nullptr;  // carries the revive countdown
    engine::SceneObject* car = nullptr;
    engine::SceneObject* managerfailure = nullptr;  // carries Failure
    engine::SceneObject* manager = nullptr;         // carries Levelm
    Levelm* lm = nullptr;
    engine::SceneObject* orgcam = nullptr;
    engine::SceneObject* newcam = nullptr;
    engine::SceneObject* alternatelefthandmap = nullptr;
    engine::SceneObject* alternaterighthandmap = nullptr;
    engine::SceneObject* animcam = nullptr;
    engine::SceneObject* newtut = nullptr;    // child 0 its base, children 1 to 6 control hints
    engine::SceneObject* tutorial = nullptr;  // the older overlay, kept hidden
    std::vector<engine::SceneObject*> newgear;
    engine::AudioSource* mainmenuaudio = nullptr;

    // Loading screens
    engine::SceneObject* loadingscreen = nullptr;      // carries Loading
    engine::SceneObject* mainloadingscreen = nullptr;  // carries Mainloading
    engine::SceneObject* loadingforads = nullptr;
    engine::SceneObject* loadingfornext = nullptr;

    // Skips, store, rewards, offers
    engine::SceneObject* storepanel = nullptr;
    engine::SceneObject* askforlevelskiponpanel = nullptr;
    engine::SceneObject* secondlevelskipper = nullptr;
    engine::SceneObject* LastLevelcannotbeskipped = nullptr;
    engine::SceneObject* onpauseskipper = nullptr;
    engine::SceneObject* onpauseskippersecond = nullptr;
    engine::SceneObject* threetimesconesreward = nullptr;
    engine::SceneObject* missoutbutton = nullptr;
    engine::SceneObject* missoutfillimage = nullptr;
    engine::SceneObject* watchvideonowcollision = nullptr;
    engine::TextLabel* levelskiptext = nullptr;
    engine::TextLabel* secondlevelskippertext = nullptr;
    engine::TextLabel* secondlevelskippertext2 = nullptr;
    engine::TextLabel* onpauskippertext = nullptr;
    engine::TextLabel* onpauseskippersecondtext = nullptr;
    engine::TextLabel* onpauseskippersecondtexttwo = nullptr;
    engine::TextLabel* collisiontext1 = nullptr;
    engine::TextLabel* collisiontext2 = nullptr;
    engine::TextLabel* rewardtext = nullptr;   // on the triple-reward offer: what was just paid
    engine::TextLabel* rewardtoast = nullptr;  // over every screen for a moment: a paid reward

    // Rating and feedback
    engine::SceneObject* ratepanel = nullptr;
    engine::SceneObject* alreadyrated = nullptr;
    std::vector<engine::SceneObject*> rateusimages;
    engine::SceneObject* thankyoubutton = nullptr;
    engine::SceneObject* rateusbutton = nullptr;
    std::vector<engine::SceneObject*> Feedbackbuttons;
    engine::SceneObject* Feedback_Thankyou = nullptr;

    // Currency labels
    engine::TextLabel* coinbartext = nullptr;
    engine::TextLabel* fortesttext = nullptr;
    engine::TextLabel* storeneedtext = nullptr;  // on the store: why it opened, if it did
    engine::TextLabel* failtextconessnumbertext = nullptr;
    engine::TextLabel* completetextconessnumbertext = nullptr;
    engine::TextLabel* completebuttontext = nullptr;

    // State
    Gamemng* instance = nullptr;
    static inline engine::InstanceSlot<Gamemng> newinstance;
    // From main-menu Play until the short loading screen closes: that close starts nothing.
    static inline engine::ClassField<Gamemng, bool> ispaly{"ispaly"};
    bool isactivenow = false;     // the triple-reward offer and its miss-out timer run
    bool ratingfrommenu = false;  // the rating dialog was opened from the main menu
    engine::VehicleSettings* controllerSettings = nullptr;  // cached on first use

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_start() override;
    void on_update() override;

    // Main menu, level selection, tutorial, map
    void Play();
    void onlevelselectionback();
    void onlevelclick(int levelnumber);
    void ontutplay();
    void onmapbutton();
    void privacymine();
    void mainon();
    // Opens the level buttons up to "levelsunlocked" and locks the rest.
    void levelgridrefresh();

    // Success and failure panels
    void onsuccessnext();
    void onsuccessnextalternate();
    void onsuccessrestart();
    void onsuccesshome();
    void OnsuccessPause();
    void onfailrestart();
    void onfailhome();
    void Onfailpause();
    void newfailclose();
    void onfailskip();
    void onrevivenew();
    void onreviveback();

    // Pause panel
    void pause();
    void onpauseresume();
    void onpauserestart();
    void onpausehome();
    void pauseres();
    // A level is being driven with nothing over it: the pause button is live.
    bool driving() const;
    bool paused() const;
    // Both gear widgets back to their start look: lever at drive, the reverse lamp off.
    void reset_gear_widgets();

    // Level-selection skips
    void onlevelselectionskip();
    void onskipleveloptionscross();
    void showvideopausetwo();
    void increasetextpausetwo();
    void onskipleveloptionswatchvideo();  // pays RewardCode::skip_to_frontier
    void onskipleveloptionswatchcones();
    void onsecondskipleveloptionswatchvideo();
    void onsecondskipleveloptionswatchcones();
    void onsecondlevelskipperskipnextlevelalso();
    void onsecondlevelskippercontinueplay();
    void onsecondlevelskippercross();

    // Pause-or-fail skips
    void onpauseskipperopen();  // the pause and failure panels' skip buttons
    void onpauseskippercross();
    void onpausecones();
    void showvideopauseone();
    void increasetextpauseone();
    void onskipleveloptionswatchcones2();  // pays RewardCode::skip_played_level
    void onpausewatchvideo();
    void onsecondpauseskipperpanelContinueplay();
    void onsecondpauseskipperpanelcross();
    void onlastlevelcannotbeskippedcross();

    // Cones rewards and the triple-reward offer (main_menu_cones, triple_cones, store_cones)
    void showvideomain();
    void increasetextmain();
    void onmainwatchvideo();
    void threetimeswatchvideo();
    void onstorepanelIAPbuttons(int val);
    void showvideostore();
    void increasetextstore();
    void onstorepanelIAP(int val);
    void onmissout();
    void hiderewardtoast();

    // Store panel
    void onstoreopen();
    void onstorecross();

    // Collision-help offer (collision_help)
    void showvideoadapted();
    void onLevelCollisionAdapted();
    void onLevelCollisionAdaptedno();
    void onneverask();

    // Rating dialog, feedback, sound, more apps, quit
    void rateus();
    void rateuspanel(int val);
    void onrated();
    void onrated2();
    void oncloserate();
    void onfeedback(std::string val);
    void soundon();
    void soundoff();
    void moreapps();
    void Exit();
    void onquityes();
    void onquitno();
    // A cones debit found too few: the store opens and says what the step costs.
    void open_store_short_of(int price);

private:
    void refuse_skip(engine::SceneObject* offer, engine::SceneObject* second_offer = nullptr);
    // The result panel that the rating dialog covered, unless it was opened from the menu.
    void back_to_result(bool success_over_store);
    void show_tutorial_hint();
    void set_scrollbar(float value);
    void set_outcome_and_level(bool enabled);
    void open_short_loading();
    // Every way out of the level that leaves the attempt behind: home, relaunch.
    void forget_attempt();
    void open_store();
    void show_last_level_notice();
    void hide_skip_dialogs();
    void set_skip_texts(engine::TextLabel* skipped, engine::TextLabel* next, int shown,
                        TextKey next_text = "skip_level_also");
    void show_course(int row);
    void pay_reward(int cones, const std::string& event);
    void show_reward(const std::string& text);
    void set_collision_texts(const std::string& text);
    bool request_video(RewardCode reward);
    // Hands the ad wrapper what each reward code pays.
    void register_rewards();
    int level_count() const;
    // Stores the level after the stored one, the first after the last, and returns it.
    int advance_levelnumber();
    // The vehicle-controller steps the manager takes on the player vehicle.
    static void start_engine(engine::SceneObject* vehicle);
    static void stop_vehicle(engine::SceneObject* vehicle);
    static void set_kinematic(engine::SceneObject* vehicle, bool kinematic);
    int mobile_control_type();
};
