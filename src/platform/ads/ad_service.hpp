#pragma once

namespace engine {

// The ad-mediation service the game's advertising wrapper talks to.
class AdService {
public:
    virtual ~AdService() = default;
};

}  // namespace engine
