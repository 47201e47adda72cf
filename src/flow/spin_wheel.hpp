#pragma once
#include <array>

#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"
#include "presentation/tween/equations.hpp"

namespace engine {
class SceneObject;
class TextLabel;
class TypeInfo;
}  // namespace engine

// The mini-game's wheel. One spin a day is free, turns won on the wheel are spun next, and
// with neither left the spin button opens the free-turn offer. Where the wheel stops is drawn
// from the seeded random stream; its turn eases out on the game clock.
class SpinWheel final : public engine::Component {
public:
    // Nine segments clockwise from the pointer at rest: eight coin prizes and the free turn.
    static constexpr int segment_count = 9;
    static constexpr int free_turn_segment = 4;
    static constexpr std::array<int, segment_count> prizes = {10, 50, 5, 25, 0, 15, 40, 20, 30};
    static constexpr float segment_degrees = 360.0f / segment_count;

    engine::SceneObject* wheel = nullptr;  // the disc that turns
    engine::SceneObject* spinbutton = nullptr;
    engine::SceneObject* freeturnscreen = nullptr;  // opened when no spin is left
    engine::SceneObject* exchangescreen = nullptr;
    engine::TextLabel* coinstext = nullptr;
    engine::TextLabel* spinstext = nullptr;
    engine::TextLabel* prizetext = nullptr;
    float spinTime = 4.0f;  // seconds
    int fullTurns = 4;      // before the last part turn to the prize
    Ease ease = Ease::EaseOutQuart;

    static inline engine::InstanceSlot<SpinWheel> newinstance;

    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_enable() override;
    void on_update() override;

    // The spin button.
    void Spin();
    void OpenExchange();
    // One spin that a watched video paid for; none while the wheel still turns.
    void FreeTurn();
    bool spinning() const { return spinning_; }
    // Whether today's free spin is still to be had.
    static bool free_spin_due();
    // Shows the stored balances; the exchange calls it after a trade.
    void refresh();

private:
    void begin();
    void land();
    void turn_to(float degrees);

    bool spinning_ = false;
    int segment_ = 0;
    float angle_ = 0.0f;  // degrees, counter-clockwise; the pointer stays at the top
    float from_ = 0.0f;
    float to_ = 0.0f;
    double start_ = 0.0;
};
