/*
 * Fills the engine's type registry with the game's component classes, each paired with the name it
 * goes by there. Services, flow, driving and presentation components share one flat list with a
 * few engine components, so the names are kept distinct across all of them. register_scenes runs
 * this before it hands over the scene builders, so the names are in place before the application
 * can build a scene through them. The function keeps no state; the registry passed in holds the
 * result.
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
#include "presentation/ace_tweener.hpp"
#include "presentation/addwaittimeanim.hpp"
#include "presentation/auto_rotate.hpp"
#include "presentation/checkforsounds.hpp"
#include "presentation/checkforwhichsound.hpp"
#include "presentation/driving_controls.hpp"
#include "presentation/floor.hpp"
#include "presentation/for_transforms.hpp"
#include "presentation/foranim.hpp"
#include "presentation/forsound.hpp"
#include "presentation/fortween.hpp"
#include "presentation/handtoggle.hpp"
#include "presentation/levellock.hpp"
#include "presentation/lightsound.hpp"
#include "presentation/menus_tween_holder.hpp"
#include "presentation/mini_game_index.hpp"
#include "presentation/playaudiosource.hpp"
#include "presentation/rotate.hpp"
#include "presentation/rotatet.hpp"
#include "presentation/showroom.hpp"
#include "presentation/sprites_toggle.hpp"
#include "presentation/tilt_mode_caption.hpp"
#include "services/analytics_initial.hpp"
#include "services/back_to_main_menu_ad.hpp"
#include "services/checking_rate.hpp"
#include "services/delayin.hpp"
#include "services/disableadicon.hpp"
#include "services/exitpanelads.hpp"
#include "services/failpanelads.hpp"
#include "services/loading.hpp"
#include "services/loading_ad.hpp"
#include "services/loading_panal_ads.hpp"
#include "services/loadingforads.hpp"
#include "services/loadingfornext.hpp"
#include "services/loadingscreen.hpp"
#include "services/ls.hpp"
#include "services/mainloading.hpp"
#include "services/mainmenu_ads.hpp"
#include "services/more_apps_ad_icon.hpp"
#include "services/more_games.hpp"
#include "services/panel_ads.hpp"
#include "services/pausepanelads.hpp"
#include "services/plenvo_ads.hpp"
#include "services/plenvo_icon_ad.hpp"
#include "services/plenvo_native_ad.hpp"
#include "services/pop_up.hpp"
#include "services/privacy_manager.hpp"
#include "services/privacy_policy_ad.hpp"
#include "services/rate_us.hpp"
#include "services/savenotice.hpp"
#include "services/selection_scene_ads.hpp"
#include "services/show_smart_banner.hpp"
#include "services/successpanelads.hpp"
#include "services/two_seconds.hpp"

// A new component class needs its header among the includes, since the template argument must be a
// declared type, and one add line here. The compiler does not compare the string with the class,
// so a mistyped or swapped name still builds.
void register_script_types(engine::TypeRegistry& types) {
    types.add<Gamemng>("Gamemng");
    types.add<Loading>("Loading");
    types.add<Mainloading>("Mainloading");
    // The strings copy the class names letter for letter, including a lower-case start. Loading
    // and loadingscreen are two separate classes.
    types.add<loadingscreen>("loadingscreen");
    types.add<Loadingforads>("Loadingforads");
    types.add<Loadingfornext>("Loadingfornext");
    types.add<Ls>("Ls");
    types.add<Delayin>("Delayin");
    // The string keeps the spelling of the class. Changing it alone would break a lookup by the
    // present name.
    types.add<loadingPanalAds>("loadingPanalAds");
    types.add<AnalyticsInitial>("AnalyticsInitial");
    // Registering puts nothing into a scene: build_game_scene and build_minigame_scene each create
    // their own PlenvoAds object.
    types.add<PlenvoAds>("PlenvoAds");
    types.add<PlenvoIconAd>("PlenvoIconAd");
    types.add<PlenvoNativeAd>("PlenvoNativeAd");
    types.add<MainmenuAds>("MainmenuAds");
    types.add<Pausepanelads>("Pausepanelads");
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
    types.add<Disableadicon>("Disableadicon");
    types.add<MoreGames>("MoreGames");
    types.add<RateUS>("RateUS");
    types.add<CheckingRate>("CheckingRate");
    types.add<TwoSeconds>("TwoSeconds");
    types.add<PopUp>("PopUp");
    // RewardedVideo and the next three entries work together in the spin-wheel scene. Their
    // pointers to each other are set by build_minigame_scene, so an instance made from the
    // registry alone still needs that wiring.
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
    types.add<Checkforsounds>("Checkforsounds");
    types.add<Forsound>("Forsound");
    types.add<Levellock>("Levellock");
    types.add<Checkforwhichsound>("Checkforwhichsound");
    // Engine classes are entered without their namespace, so a game class called VehicleController
    // would clash with this name even though C++ keeps the two apart.
    types.add<engine::VehicleController>("VehicleController");
    types.add<Levelm>("Levelm");
    types.add<Formaptransforms>("Formaptransforms");
    types.add<MapMarks>("MapMarks");
    types.add<LevelSelectionHandler>("LevelSelectionHandler");
    // A scene can hold several of these. build_game_scene copies the shared labels, images and
    // sounds from one Failure to the others after the panels are built.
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
    // Rotate, Rotatet and AutoRotate are different classes with similar names, so check the whole
    // string when editing one.
    types.add<Rotate>("Rotate");
    types.add<Rotatet>("Rotatet");
    types.add<TiltModeCaption>("TiltModeCaption");
    types.add<AutoRotate>("AutoRotate");
    types.add<Showroom>("Showroom");
    types.add<Floor>("Floor");
    types.add<ForTransforms>("ForTransforms");
    // build_minigame_scene puts this on its Back button and connects the click to LoadScene
    // itself.
    types.add<MiniGameIndex>("MiniGameIndex");
    types.add<Savenotice>("Savenotice");
}
