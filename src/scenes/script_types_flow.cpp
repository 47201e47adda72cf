/*
 * Registers the game-flow side of the script types: the Gamemng panels, texts and button handlers,
 * the loading screens, and the analytics, advertising, sound and vehicle components.
 * register_flow_types is the entry point; it calls the two helpers, then adds the small types
 * itself. Gamemng has so many members that most are listed in tables, each holding members of one
 * type, and a loop passes every row to the registry. Instance accessors are handed over as
 * lambdas, so the instance is looked up when the accessor is called.
 */
#include "driving/failure.hpp"
#include "driving/levelm.hpp"
#include "driving/vehicle_flags.hpp"
#include "flow/gamemng.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/checkforwhichsound.hpp"
#include "presentation/handtoggle.hpp"
#include "scenes/script_types.hpp"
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

namespace {

// Fills in the Gamemng entry. A new member goes in the table whose rows have its type; a member of
// another type needs its own field call or a new table, because a row that does not convert to the
// table's pair type fails to compile.
void register_gamemng(engine::TypeRegistry& types) {
    auto& t = types.add<Gamemng>("Gamemng", [] { return Gamemng::newinstance; });
    // The first row spells out std::pair and so fixes the row type: a const char* and a pointer to
    // a member of MainMenu's type. The braced rows are converted to that. Without a spelled-out
    // row the list has no type to deduce, so keep one when removing or reordering rows.
    for (const auto& [name, member] : {
             // Case matters in these names: LevelSelection and levelselection are two different
             // members.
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
        // The table is gone after the loop, but the names are string literals and last for the
        // whole run, so the pointers to them stay valid.
        t.field(name, member);
    }
    for (const auto& [name, member] : {
             std::pair{"levelskiptext", &Gamemng::levelskiptext},
             {"secondlevelskippertext", &Gamemng::secondlevelskippertext},
             {"secondlevelskippertext2", &Gamemng::secondlevelskippertext2},
             {"onpauskippertext", &Gamemng::onpauskippertext},
             {"onpauseskippersecondtext", &Gamemng::onpauseskippersecondtext},
             {"onpauseskippersecondtexttwo", &Gamemng::onpauseskippersecondtexttwo},
             {"collisiontext1", &Gamemng::collisiontext1},
             {"collisiontext2", &Gamemng::collisiontext2},
             {"coinbartext", &Gamemng::coinbartext},
             {"fortesttext", &Gamemng::fortesttext},
             {"failtextconessnumbertext", &Gamemng::failtextconessnumbertext},
             {"completetextconessnumbertext", &Gamemng::completetextconessnumbertext},
             {"completebuttontext", &Gamemng::completebuttontext},
         }) {
        t.field(name, member);
    }
    // Members that hold several objects each: CheckingRate walks rateusimages star by star to hide
    // them.
    for (const auto& [name, member] : {
             std::pair{"newgear", &Gamemng::newgear},
             {"rateusimages", &Gamemng::rateusimages},
             {"Feedbackbuttons", &Gamemng::Feedbackbuttons},
         }) {
        t.field(name, member);
    }
    t.field("lm", &Gamemng::lm);
    t.field("mainmenuaudio", &Gamemng::mainmenuaudio);
    // instance is registered as a field, separately from newinstance, which the accessor above
    // returns.
    t.field("instance", &Gamemng::instance);

    // The handlers share one table because they all have Play's signature; a handler with other
    // parameters cannot be a row here and has to be passed to method on its own.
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
         }) {
        t.method(name, handler);
    }
    t.method("onlevelclick", &Gamemng::onlevelclick);
    t.static_value("ispaly", &Gamemng::ispaly);
}

// Registers the loading screens and the delay component. Each reference from add() is finished
// with before the next type is added, so nothing here depends on it staying valid while the
// registry grows.
void register_loading_screens(engine::TypeRegistry& types) {
    auto& loading = types.add<Loading>("Loading");
    loading.field("Loadings", &Loading::Loadings);
    loading.field("gm", &Loading::gm);

    // Mainloading is the one type in this function with an instance accessor; the others are added
    // without one.
    auto& main = types.add<Mainloading>("Mainloading", [] { return Mainloading::newinstance; });
    main.field("Loadings", &Mainloading::Loadings);
    main.field("gm", &Mainloading::gm);
    main.field("car", &Mainloading::car);

    // The string follows the class name, lower case included. Gamemng's field of the same name is
    // a separate entry under Gamemng.
    auto& revive = types.add<loadingscreen>("loadingscreen");
    revive.field("loadingBar", &loadingscreen::loadingBar);
    revive.field("failscript", &loadingscreen::failscript);
    types.add<Loadingforads>("Loadingforads").field("loadingBar", &Loadingforads::loadingBar);
    types.add<Loadingfornext>("Loadingfornext").field("loadingBar", &Loadingfornext::loadingBar);
    types.add<Ls>("Ls").field("loadingBar", &Ls::loadingBar);

    auto& delay = types.add<Delayin>("Delayin");
    delay.field("animation", &Delayin::animation);
    delay.method("no", &Delayin::no);
    // Registered by name alone, with no fields or handlers attached.
    types.add<loadingPanalAds>("loadingPanalAds");
}

}  // namespace

void register_flow_types(engine::TypeRegistry& types) {
    register_gamemng(types);
    register_loading_screens(types);
    types.add<AnalyticsInitial>("AnalyticsInitial");
    // The accessor calls Instance() afresh each time; AdCallbacks tests the same call for null
    // before using the result.
    types.add<PlenvoAds>("PlenvoAds", [] { return PlenvoAds::Instance(); });
    types.add<Handtoggle>("Handtoggle").static_value("ischeck", &Handtoggle::ischeck);
    types.add<Checkforwhichsound>("Checkforwhichsound")
        .static_value("yessound", &Checkforwhichsound::yessound);
    // The music's "a level is being played" flag is the game's, kept with the vehicle controller.
    types
        .add<engine::VehicleController>("VehicleController",
                                        [] { return engine::VehicleController::current; })
        .static_value("soundcar", &VehicleFlags::soundcar);
}
