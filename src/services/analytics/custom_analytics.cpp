/*
 * Sends named events to the analytics service and keeps failures away from the caller. Both public
 * methods end in send(), where a missing service is thrown and caught on the spot, so it is logged
 * like any other service error.
 */
#include "services/analytics/custom_analytics.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/analytics/analytics_service.hpp"
#include "platform/app/application.hpp"

namespace {

void send(const std::string& name) {
    engine::Application& app = engine::app();
    try {
        engine::AnalyticsService* service = app.analytics();
        if (service == nullptr) throw std::runtime_error("no analytics service is running");
        // The trace line appears only when the service reports the event as taken.
        if (service->log_event(name)) app.log().trace("Analytics: " + name);
    } catch (const std::exception& e) {
        app.log().error(std::string("Analytics: Error in Analytics: ") + e.what());
    }
}

}  // namespace

void CustomAnalytics::logDesignEvent(const std::string& name) {
    // Works on a copy, as the name is const: "Level 3 Start" is sent as "Level_3_Start".
    std::string event = name;
    std::replace(event.begin(), event.end(), ' ', '_');
    send(event);
}

void CustomAnalytics::logPrivacyAccepted() {
    send("Privacy_Accepted");
}
