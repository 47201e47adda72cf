#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class MessagingListener;

// The analytics and messaging service behind the game's analytics facade. Called on the
// frame-loop thread; whatever it reports comes back on the frame loop.
class AnalyticsService {
public:
    struct DependencyCheck {
        bool usable = false;
        std::string status;  // the service's own word for it, e.g. "available"
    };
    using DependencyCallback = std::function<void(const DependencyCheck&)>;

    virtual ~AnalyticsService() = default;

    // May throw when the service itself fails; a failing sink is logged, not thrown. True
    // once the event is sent; false when it is not, or not yet (a service that retries says
    // so itself when it goes).
    virtual bool log_event(std::string_view name) = 0;
    // Start-up: checks what the service needs and calls `done` later, on the frame loop.
    // A caller that may be gone by then must guard its own callback.
    virtual void check_dependencies(DependencyCallback done) = 0;
    // Registration tokens and push messages reach subscribed listeners; a listener that
    // unsubscribes hears nothing more, not even what was already queued. Not owned.
    virtual void subscribe(MessagingListener& listener) = 0;
    virtual void unsubscribe(MessagingListener& listener) = 0;
};

}  // namespace engine
