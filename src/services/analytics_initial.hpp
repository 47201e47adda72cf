#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.hpp"

// Brings the analytics and messaging service up when the game starts and handles the
// push messages it delivers. It keeps no state: the service's notifications may arrive
// wherever the service delivers them.
class AnalyticsInitial final : public engine::Component {
public:
    void on_start() override;
    void on_destroy() override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from, const std::vector<std::string>& data,
                           bool notification_opened);

private:
    bool subscribed_ = false;
};
