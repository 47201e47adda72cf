#pragma once
#include <memory>
#include <string>

#include "platform/analytics/messaging_listener.hpp"
#include "platform/scene/component.hpp"

// Brings the analytics and messaging service up when the game starts and handles the
// push messages it delivers; subscribed from the moment the service reports itself usable
// until the component is destroyed.
class AnalyticsInitial final : public engine::Component, public engine::MessagingListener {
public:
    void on_start() override;
    void on_destroy() override;

    void on_token_received(const std::string& token) override;
    void on_message_received(const engine::PushMessage& message) override;

private:
    void on_dependencies(bool usable, const std::string& status);

    bool subscribed_ = false;
    // The start-up answer may come after this component is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
