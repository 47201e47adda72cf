#pragma once
#include <string_view>
#include <vector>

namespace engine {

// Renders the sounds of the SoundBank: mono samples, deterministic for a name and rate.
class SoundSynth {
public:
    static constexpr int default_rate = 22050;

    // Exactly round(length * rate) samples, each within [-1, 1]; a looping sound ends where
    // it starts. Empty for a name that is not in the bank.
    static std::vector<float> render(std::string_view name, int rate = default_rate);
};

}  // namespace engine
