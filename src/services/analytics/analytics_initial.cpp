/*
 * Connects this component to the analytics service and handles the push messages it delivers.
 * Start-up asks the service to check its dependencies, and only a usable answer leads to a
 * subscription, which on_destroy ends. Each message is logged as an event, and the links in its
 * data are opened only if the player came in through the notification.
 */
#include "services/analytics/analytics_initial.hpp"

#include <exception>
#include <stdexcept>

#include "platform/analytics/analytics_service.hpp"
#include "platform/app/application.hpp"

namespace {

engine::AnalyticsService& service() {
    engine::AnalyticsService* s = engine::app().analytics();
    if (s == nullptr) throw std::runtime_error("no analytics service is running");
    return *s;
}

}  // namespace

void AnalyticsInitial::on_start() {
    // Read directly rather than through service(), so a missing service is reported as a failed
    // check instead of throwing out of on_start.
    engine::AnalyticsService* s = engine::app().analytics();
    if (s == nullptr) {
        on_dependencies(false, "missing");
        return;
    }
    // The callback holds a weak reference, so it cannot keep the flag alive. It must test that
    // before using this, which may already be destroyed.
    std::weak_ptr<bool> alive = alive_;
    s->check_dependencies([this, alive](const engine::AnalyticsService::DependencyCheck& check) {
        if (alive.expired()) return;
        on_dependencies(check.usable, check.status);
    });
}

void AnalyticsInitial::on_dependencies(bool usable, const std::string& status) {
    if (usable) {
        service().subscribe(*this);
        // Set only after subscribe() returns, so a throw there leaves nothing for on_destroy to
        // undo.
        subscribed_ = true;
        return;
    }
    engine::log().error("Analytics: the analytics service cannot be used");
    engine::log().error("Analytics: could not resolve all dependencies: " + status);
}

void AnalyticsInitial::on_destroy() {
    // Dropping the only strong reference makes a late dependency answer return early, so it cannot
    // subscribe a destroyed component.
    alive_.reset();
    if (!subscribed_) return;
    subscribed_ = false;
    if (engine::AnalyticsService* s = engine::app().analytics()) s->unsubscribe(*this);
}

void AnalyticsInitial::on_token_received(const std::string&) {
    engine::log().diagnostic("Received Registration Token: ");
}

void AnalyticsInitial::on_message_received(const engine::PushMessage& message) {
    const bool opened = message.opened_from_notification;
    try {
        engine::log().diagnostic("Received a new message from: " + message.from);
        service().log_event(opened ? "Notification_Opened" : "Notification_Received");
    } catch (const std::exception& e) {
        engine::log().error(std::string("Analytics: the analytics service cannot be used in "
                                        "message handling: ") +
                            e.what());
    }
    // Kept apart from the block above, so a failed event does not stop the data from being
    // handled. An opened message with two values logs Notification_Opened once and Click twice; a
    // throw here skips the values that are left.
    try {
        for (const std::string& value : message.data) {
            engine::log().diagnostic("Received a new message Data Value: " + value);
            if (!opened) continue;
            service().log_event("Click");
            // Only web links are opened; anything else is refused with its own error line.
            engine::app().links().open(value);
        }
    } catch (const std::exception&) {
        engine::log().error("OnMessageReceived Failed");
    }
}
