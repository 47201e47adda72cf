#include "flow/rewarded_video.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "services/ads/plenvo_ads.hpp"

namespace {

constexpr int no_reward_code = 0;

engine::Button* button_of(engine::SceneObject* object) {
    return object != nullptr ? object->get_component<engine::Button>() : nullptr;
}

}  // namespace

void RewardedVideo::request() {
    PlenvoAds* ads = PlenvoAds::Instance();
    if (!ads) return;
    ads->LoadRewardedVideo();
    ads->ShowRewardedVideo(no_reward_code);
}

bool RewardedVideo::take(engine::SceneObject* button) {
    engine::Button* b = button_of(button);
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
