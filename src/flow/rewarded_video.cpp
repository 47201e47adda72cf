#include "flow/rewarded_video.hpp"

#include "platform/scene/type_registry.hpp"

void RewardedVideo::describe(engine::TypeInfo& t) {
    t.field("ExchnageCoinsButton", &RewardedVideo::ExchnageCoinsButton)
        .field("FreeTurnButton", &RewardedVideo::FreeTurnButton);
}
