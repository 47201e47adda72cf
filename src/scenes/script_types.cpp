#include "scenes/script_types.hpp"

#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/level_selection_handler.hpp"
#include "driving/levelm.hpp"
#include "driving/lfc.hpp"
#include "driving/move_with_waypoint.hpp"
#include "driving/sinwave.hpp"
#include "flow/exchange_coins.hpp"
#include "flow/gamemng.hpp"
#include "flow/get_free_turn.hpp"
#include "flow/rewarded_video.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/ace_tweener.hpp"
#include "presentation/addwaittimeanim.hpp"
#include "presentation/auto_rotate.hpp"
#include "presentation/checkforwhichsound.hpp"
#include "presentation/floor.hpp"
#include "presentation/for_transforms.hpp"
#include "presentation/foranim.hpp"
#include "presentation/fortween.hpp"
#include "presentation/handtoggle.hpp"
#include "presentation/menus_tween_holder.hpp"
#include "presentation/mini_game_index.hpp"
#include "presentation/rotate.hpp"
#include "presentation/rotatet.hpp"
#include "services/analytics_initial.hpp"
#include "services/delayin.hpp"
#include "services/loading.hpp"
#include "services/loading_panal_ads.hpp"
#include "services/loadingforads.hpp"
#include "services/loadingfornext.hpp"
#include "services/loadingscreen.hpp"
#include "services/ls.hpp"
#include "services/mainloading.hpp"
#include "services/plenvo_ads.hpp"
#include "services/plenvo_icon_ad.hpp"
#include "services/plenvo_native_ad.hpp"
#include "services/savenotice.hpp"

void register_script_types(engine::TypeRegistry& types) {
    types.add<Gamemng>("Gamemng");
    types.add<Loading>("Loading");
    types.add<Mainloading>("Mainloading");
    types.add<loadingscreen>("loadingscreen");
    types.add<Loadingforads>("Loadingforads");
    types.add<Loadingfornext>("Loadingfornext");
    types.add<Ls>("Ls");
    types.add<Delayin>("Delayin");
    types.add<loadingPanalAds>("loadingPanalAds");
    types.add<AnalyticsInitial>("AnalyticsInitial");
    types.add<PlenvoAds>("PlenvoAds");
    types.add<PlenvoIconAd>("PlenvoIconAd");
    types.add<PlenvoNativeAd>("PlenvoNativeAd");
    types.add<RewardedVideo>("RewardedVideo");
    types.add<ExchangeCoins>("ExchangeCoins");
    types.add<GetFreeTurn>("GetFreeTurn");
    types.add<Handtoggle>("Handtoggle");
    types.add<Checkforwhichsound>("Checkforwhichsound");
    types.add<engine::VehicleController>("VehicleController");
    types.add<Levelm>("Levelm");
    types.add<Formaptransforms>("Formaptransforms");
    types.add<LevelSelectionHandler>("LevelSelectionHandler");
    types.add<Failure>("Failure");
    types.add<Sinwave>("Sinwave");
    types.add<MoveWithWaypoint>("MoveWithWaypoint");
    types.add<LFC>("LFC");
    types.add<AceTweener>("AceTweener");
    types.add<MenusTweenHolder>("MenusTweenHolder");
    types.add<Addwaittimeanim>("Addwaittimeanim");
    types.add<Foranim>("Foranim");
    types.add<Fortween>("Fortween");
    types.add<Rotate>("Rotate");
    types.add<Rotatet>("Rotatet");
    types.add<AutoRotate>("AutoRotate");
    types.add<Floor>("Floor");
    types.add<ForTransforms>("ForTransforms");
    types.add<MiniGameIndex>("MiniGameIndex");
    types.add<Savenotice>("Savenotice");
}
