#pragma once

namespace engine {

// The analytics and messaging service behind the game's analytics facade.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
};

}  // namespace engine
