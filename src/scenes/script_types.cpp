/*
 * Fills the type registry with the game's component classes and two engine ones, each under a
 * string that scripts use to reach it. The work is a flat run of add calls with no branches and no
 * state of its own, so a type can be found by name only after this has run on that registry. The
 * includes above are needed because each class is passed as a template argument. What a class
 * exposes beyond its name is declared by the class itself, as MainmenuAds and Disableadicon do in
 * their describe functions.
 */
#include "scenes/script_types.hpp"

#include "driving/carcolortoggle.hpp"
#include "driving/change_car.hpp"
#include "driving/color_swatches.hpp"
#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/level_selection_handler.hpp"
#include "driving/levelm.hpp"
#include "driving/lfc.hpp"
#include "driving/map_marks.hpp"
#include "driving/move_with_waypoint.hpp"
#include "driving/reference_route.hpp"
#include "driving/sinwave.hpp"
#include "flow/exchange_coins.hpp"
#include "flow/gamemng.hpp"
#include "flow/get_free_turn.hpp"
#include "flow/open_mini_game.hpp"
#include "flow/rewarded_video.hpp"
#include "flow/spin_wheel.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/ambient/addwaittimeanim.hpp"
#include "presentation/ambient/auto_rotate.hpp"
#include "presentation/ambient/floor.hpp"
#include "presentation/ambient/for_transforms.hpp"
#include "presentation/ambient/foranim.hpp"
#include "presentation/ambient/rotate.hpp"
#include "presentation/ambient/rotatet.hpp"
#include "presentation/menus/levellock.hpp"
#include "presentation/menus/mini_game_index.hpp"
#include "presentation/menus/showroom.hpp"
#include "presentation/settings/choice_mark.hpp"
#include "presentation/settings/driving_controls.hpp"
#include "presentation/settings/forsound.hpp"
#include "presentation/settings/handtoggle.hpp"
#include "presentation/settings/key_remap.hpp"
#include "presentation/settings/sprites_toggle.hpp"
#include "presentation/settings/tilt_mode_caption.hpp"
#include "presentation/settings/volume_slider.hpp"
#include "presentation/sound/checkforsounds.hpp"
#include "presentation/sound/checkforwhichsound.hpp"
#include "presentation/sound/lightsound.hpp"
#include "presentation/sound/now_playing.hpp"
#include "presentation/sound/playaudiosource.hpp"
#include "presentation/tween/ace_tweener.hpp"
#include "presentation/tween/fortween.hpp"
#include "presentation/tween/menus_tween_holder.hpp"
#include "services/ads/back_to_main_menu_ad.hpp"
#include "services/ads/disableadicon.hpp"
#include "services/ads/exitpanelads.hpp"
#include "services/ads/failpanelads.hpp"
#include "services/ads/loading_ad.hpp"
#include "services/ads/loading_panal_ads.hpp"
#include "services/ads/mainmenu_ads.hpp"
#include "services/ads/more_apps_ad_icon.hpp"
#include "services/ads/more_games.hpp"
#include "services/ads/panel_ads.hpp"
#include "services/ads/pausepanelads.hpp"
#include "services/ads/plenvo_ads.hpp"
#include "services/ads/plenvo_icon_ad.hpp"
#include "services/ads/plenvo_native_ad.hpp"
#include "services/ads/privacy_policy_ad.hpp"
#include "services/ads/rate_us.hpp"
#include "services/ads/selection_scene_ads.hpp"
#include "services/ads/show_smart_banner.hpp"
#include "services/ads/successpanelads.hpp"
#include "services/analytics/analytics_initial.hpp"
#include "services/consent/privacy_manager.hpp"
#include "services/loading/delayin.hpp"
#include "services/loading/loading.hpp"
#include "services/loading/loadingforads.hpp"
#include "services/loading/loadingfornext.hpp"
#include "services/loading/loadingscreen.hpp"
#include "services/loading/ls.hpp"
#include "services/loading/mainloading.hpp"
#include "services/notices/pop_up.hpp"
#include "services/notices/savenotice.hpp"
#include "services/notices/show_for.hpp"
#include "services/rating/checking_rate.hpp"
#include "services/rating/two_seconds.hpp"

// The template argument is checked by the compiler, but the string beside it is not. Renaming a
// class breaks the build here until the argument is changed, while an old string still compiles
// and keeps the old name in use. Change both together, along with the scripts that use the name.
void register_script_types(engine::TypeRegistry& types) {
    types.add<Gamemng>("Gamemng");
    types.add<Loading>("Loading");
    types.add<Mainloading>("Mainloading");
    // The string repeats the class name letter for letter, including a lower-case start, as here
    // and in loadingPanalAds. Tidying the capitals in the string alone would make it differ from
    // the class.
    types.add<loadingscreen>("loadingscreen");
    types.add<Loadingforads>("Loadingforads");
    types.add<Loadingfornext>("Loadingfornext");
    types.add<Ls>("Ls");
    types.add<Delayin>("Delayin");
    // Not to be confused with LoadingAd below: this one asks for the adverts of placement 2 and
    // hides the banner when disabled, while LoadingAd shows a big banner in a chosen corner and
    // hides it when destroyed.
    types.add<loadingPanalAds>("loadingPanalAds");
    types.add<AnalyticsInitial>("AnalyticsInitial");
    // Ad components such as MainmenuAds and Exitpanelads reach this one through
    // PlenvoAds::Instance(), not through the name given here, and do without adverts when it
    // returns null.
    types.add<PlenvoAds>("PlenvoAds");
    types.add<PlenvoIconAd>("PlenvoIconAd");
    types.add<PlenvoNativeAd>("PlenvoNativeAd");
    // Its describe function adds the method CallDeveloperPage, so the developer link can be called
    // by name as well.
    types.add<MainmenuAds>("MainmenuAds");
    types.add<Pausepanelads>("Pausepanelads");
    // The panel ad components are separate classes because each fixes its placement as a constant:
    // 5 here, 8 in Exitpanelads, 7 in BackToMainMenuAd. A panel with another placement therefore
    // needs its own class and its own entry.
    types.add<Failpanelads>("Failpanelads");
    types.add<Successpanelads>("Successpanelads");
    types.add<Exitpanelads>("Exitpanelads");
    types.add<SelectionSceneAds>("SelectionSceneAds");
    types.add<BackToMainMenuAd>("BackToMainMenuAd");
    types.add<ShowSmartBanner>("ShowSmartBanner");
    types.add<PanelAds>("PanelAds");
    types.add<LoadingAd>("LoadingAd");
    types.add<PrivacyPolicyAd>("PrivacyPolicyAd");
    types.add<MoreAppsAdIcon>("MoreAppsAdIcon");
    // Its fields one and two point to MoreAppsAdIcon components, the type registered just above.
    types.add<Disableadicon>("Disableadicon");
    types.add<MoreGames>("MoreGames");
    types.add<RateUS>("RateUS");
    types.add<CheckingRate>("CheckingRate");
    types.add<TwoSeconds>("TwoSeconds");
    types.add<PopUp>("PopUp");
    types.add<RewardedVideo>("RewardedVideo");
    types.add<ExchangeCoins>("ExchangeCoins");
    types.add<GetFreeTurn>("GetFreeTurn");
    types.add<SpinWheel>("SpinWheel");
    types.add<OpenMiniGame>("OpenMiniGame");
    types.add<Handtoggle>("Handtoggle");
    types.add<PrivacyManager>("PrivacyManager");
    types.add<DrivingControls>("DrivingControls");
    types.add<SpritesToggle>("SpritesToggle");
    types.add<Playaudiosource>("Playaudiosource");
    types.add<Lightsound>("Lightsound");
    // Checkforwhichsound, a few entries down, is a different class with its own header.
    types.add<Checkforsounds>("Checkforsounds");
    types.add<NowPlaying>("NowPlaying");
    types.add<Forsound>("Forsound");
    types.add<Levellock>("Levellock");
    types.add<Checkforwhichsound>("Checkforwhichsound");
    // Engine types are registered without their namespace, here and for Camera below. A game class
    // called VehicleController or Camera would therefore ask for a string that is already taken.
    types.add<engine::VehicleController>("VehicleController");
    types.add<Levelm>("Levelm");
    // Formaptransforms comes from the driving headers and ForTransforms, near the end, from the
    // ambient ones. They are unrelated entries, so a script has to spell out the one it wants.
    types.add<Formaptransforms>("Formaptransforms");
    types.add<MapMarks>("MapMarks");
    types.add<LevelSelectionHandler>("LevelSelectionHandler");
    types.add<Failure>("Failure");
    types.add<ChangeCar>("ChangeCar");
    types.add<Carcolortoggle>("Carcolortoggle");
    types.add<ColorSwatches>("ColorSwatches");
    types.add<engine::Camera>("Camera");
    types.add<Sinwave>("Sinwave");
    types.add<MoveWithWaypoint>("MoveWithWaypoint");
    types.add<LFC>("LFC");
    types.add<ReferenceRoute>("ReferenceRoute");
    types.add<AceTweener>("AceTweener");
    types.add<MenusTweenHolder>("MenusTweenHolder");
    types.add<Addwaittimeanim>("Addwaittimeanim");
    types.add<Foranim>("Foranim");
    types.add<Fortween>("Fortween");
    // Rotate, Rotatet and AutoRotate are three classes from three headers. One letter in the
    // string decides between the first two, and a mix-up here would still compile.
    types.add<Rotate>("Rotate");
    types.add<Rotatet>("Rotatet");
    types.add<TiltModeCaption>("TiltModeCaption");
    types.add<ChoiceMark>("ChoiceMark");
    types.add<VolumeSlider>("VolumeSlider");
    types.add<KeyRemap>("KeyRemap");
    types.add<AutoRotate>("AutoRotate");
    types.add<Showroom>("Showroom");
    types.add<Floor>("Floor");
    types.add<ForTransforms>("ForTransforms");
    types.add<MiniGameIndex>("MiniGameIndex");
    // The strings follow the class names and not the header names: ShowFor comes from
    // show_for.hpp, Savenotice from savenotice.hpp.
    types.add<Savenotice>("Savenotice");
    types.add<ShowFor>("ShowFor");
}
