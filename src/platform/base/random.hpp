#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one source of randomness, seeded once (`--seed`), so a run can be repeated.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // An integer in [min, max); min when the range is empty.
    int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
