#pragma once

namespace engine {

// Something that acts on the physics world before each fixed step (the car's engine and
// brakes), so that its forces follow the fixed clock and not the frame rate.
class FixedStepListener {
public:
    virtual ~FixedStepListener() = default;
    virtual void before_fixed_step(float step_seconds) = 0;
};

}  // namespace engine
