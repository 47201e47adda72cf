#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one source of randomness, seeded once (`--seed`), so a run can be repeated. The
// engine's output is fixed by the standard but the std distributions are not, so the ranges
// are drawn here: a seed gives the same numbers with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // An integer in [min, max), every value equally likely; min when the range is empty.
    int range(int min, int max);
    // A float in [min, max), never max; min when the range is empty.
    float range(float min, float max);

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
