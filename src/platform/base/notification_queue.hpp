#pragma once
#include <functional>

namespace engine {

// Where a service hands what its listeners should hear: run later on the frame loop, never
// from inside the service's own call. The application is the one queue of the game.
class NotificationQueue {
public:
    // Callable from any thread.
    virtual void post(std::function<void()> notification) = 0;

protected:
    ~NotificationQueue() = default;
};

}  // namespace engine
