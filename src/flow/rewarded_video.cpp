/*
 * request() asks the ad wrapper for a video, and the listener added in on_create() hears of a
 * watched one. open_buttons() then unlocks the button of each mini-game screen whose static flag
 * is up, and take() locks it again as the reward is claimed. The button's interactable state is
 * the whole record of an unpaid reward, so two videos watched before one press still pay once.
 */
#include "flow/rewarded_video.hpp"

#include "flow/exchange_coins.hpp"
#include "flow/get_free_turn.hpp"
#include "flow/unset_references.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "services/ads/plenvo_ads.hpp"

namespace {

engine::Button* button_of(engine::SceneObject* object) {
    return object != nullptr ? object->get_component<engine::Button>() : nullptr;
}

}  // namespace

void RewardedVideo::on_create() {
    if (PlenvoAds* ads = PlenvoAds::Instance())
        ads->add_watch_listener(*this, [this](PlenvoAds& from) { open_buttons(from); });
}

void RewardedVideo::open_buttons(PlenvoAds& ads) {
    if (!object().active_in_hierarchy()) return;
    if (ExchangeCoins::IsExchangeCoins) {
        give_back(WIRED(ExchnageCoinsButton));
        ads.callback("onRewardedVideoAdCompleted ExchnageCoinsButton Active");
    }
    if (GetFreeTurn::IsGetFreeTurn) {
        give_back(WIRED(FreeTurnButton));
        ads.callback("onRewardedVideoAdCompleted FreeTurnButton Active");
    }
}

void RewardedVideo::request() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (!ads) return;
    ads->LoadRewardedVideo();
    ads->ShowRewardedVideo(RewardCode::none);
}

bool RewardedVideo::take(engine::SceneObject* button) {
    engine::Button* b = button_of(button);
    // An unset object, one without a Button and a locked button all give false, so callers need no
    // checks of their own.
    if (b == nullptr || !b->interactable) return false;
    b->set_interactable(false);
    return true;
}

void RewardedVideo::give_back(engine::SceneObject* button) {
    if (engine::Button* b = button_of(button)) b->set_interactable(true);
}

void RewardedVideo::describe(engine::TypeInfo& t) {
    t.field("ExchnageCoinsButton", &RewardedVideo::ExchnageCoinsButton)
        .field("FreeTurnButton", &RewardedVideo::FreeTurnButton);
}
