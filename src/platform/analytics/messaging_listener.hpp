#pragma once
#include <string>

#include "platform/analytics/push_message.hpp"

namespace engine {

// Hears the messaging side of the analytics service while subscribed. Notifications
// arrive on the frame loop.
class MessagingListener {
public:
    virtual ~MessagingListener() = default;
    virtual void on_token_received(const std::string& /*token*/) {}
    virtual void on_message_received(const PushMessage& /*message*/) {}
};

}  // namespace engine
