/*
 * While this screen is enabled it holds IsGetFreeTurn true, and that flag lets the reward panel
 * open FreeTurnButton after a watched video. Pressing the button runs onfreeturn(), which claims
 * the reward, closes the screen and starts the spin.
 */
#include "flow/get_free_turn.hpp"

#include "flow/rewarded_video.hpp"
#include "flow/spin_wheel.hpp"
#include "flow/unset_references.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/type_registry.hpp"
#include "services/analytics/custom_analytics.hpp"

void GetFreeTurn::on_enable() {
    IsGetFreeTurn = true;
}

void GetFreeTurn::on_disable() {
    IsGetFreeTurn = false;
}

void GetFreeTurn::watchvideo() {
    RewardedVideo::request();
}

void GetFreeTurn::onfreeturn() {
    // The wheel is checked before take(): a press while it turns must leave the button open, as
    // FreeTurn() starts nothing then.
    if (WIRED(wheel) == nullptr || wheel->spinning()) return;
    if (WIRED(rewardedvideo) == nullptr ||
        !rewardedvideo->take(WIRED_IN(rewardedvideo, FreeTurnButton)))
        return;
    CustomAnalytics::logDesignEvent("MiniGame_Watch_Video_Free_Turn");
    onclose();
    wheel->FreeTurn();
}

void GetFreeTurn::onclose() {
    object().set_active(false);
}

void GetFreeTurn::describe(engine::TypeInfo& t) {
    t.field("rewardedvideo", &GetFreeTurn::rewardedvideo).field("wheel", &GetFreeTurn::wheel);
    t.method("watchvideo", &GetFreeTurn::watchvideo)
        .method("onfreeturn", &GetFreeTurn::onfreeturn)
        .method("onclose", &GetFreeTurn::onclose);
}
