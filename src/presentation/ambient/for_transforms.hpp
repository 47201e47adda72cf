#pragma once
#include "platform/scene/component.hpp"

// Puts child 0 where child 1 stands (position, rotation, scale) before the first frame and
// hides child 1, which only marks the spot.
class ForTransforms final : public engine::Component {
public:
    void on_start() override;
};
