#pragma once
#include "platform/scene/component.hpp"

namespace engine {
class TypeInfo;
class Animator;
}  // namespace engine

// A pulse with pauses: plays its animator's "HB" state for a second, rests five, and again,
// for as long as the scheduled calls run.
class Addwaittimeanim final : public engine::Component {
public:
    engine::Animator* anim = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void fals();
    void pl();

private:
    void play();
};
