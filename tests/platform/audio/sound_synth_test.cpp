/*
 * Renders the sounds listed in the bank and measures the samples: length, peak, finite values and
 * a quiet end or loop seam. The bank supplies both the test cases and the expected lengths, so a
 * new entry is tested without a change here. A separate test pins down name lookup and repeatable
 * rendering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/audio/sound_bank.hpp"
#include "platform/audio/sound_synth.hpp"

namespace engine {
// GoogleTest finds this through the argument's namespace, so it must stay in engine; otherwise a
// failing case would be printed as raw bytes.
void PrintTo(const SoundBank::Entry& e, std::ostream* os) {
    *os << e.name;
}
}  // namespace engine

namespace {

using engine::SoundBank;
using engine::SoundSynth;

class EverySound : public ::testing::TestWithParam<SoundBank::Entry> {};

TEST_P(EverySound, IsAsLongAsTheBankSaysAudibleAndNeverClips) {
    const SoundBank::Entry& e = GetParam();
    const int rate = SoundSynth::default_rate;
    const auto samples = SoundSynth::render(e.name, rate);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::lround(e.length * rate)));
    float peak = 0.0f;
    for (float s : samples) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::abs(s), 1.0f);
        peak = std::max(peak, std::abs(s));
    }
    // Guards against a sound that is valid but nearly silent.
    EXPECT_GT(peak, 0.5f);
    // A loop must not click where it wraps; a one-shot must fade out.
    const float seam =
        e.loop ? std::abs(samples.back() - samples.front()) : std::abs(samples.back());
    EXPECT_LT(seam, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Bank, EverySound,
                         ::testing::ValuesIn(SoundBank::entries().begin(),
                                             SoundBank::entries().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundBank, NamesTheGameCanAskFor) {
    EXPECT_EQ(SoundBank::clip("crash").length, 1.2f);
    EXPECT_EQ(SoundBank::gameplay_music(5).name, "music1");
    EXPECT_EQ(SoundBank::gameplay_music(-1).name, "music3");
    // An unknown name is handled differently by the two classes: the bank throws, the synth
    // returns no samples.
    EXPECT_THROW(SoundBank::clip("kazoo"), std::invalid_argument);
    EXPECT_TRUE(SoundSynth::render("kazoo").empty());
    // 1.2 s * 44100 samples per second = 52920.
    EXPECT_EQ(SoundSynth::render("crash", 44100).size(), 52920u);
    // Two renderings must match sample for sample, so any noise in a sound has to be repeatable.
    EXPECT_EQ(SoundSynth::render("crash"), SoundSynth::render("crash"));
}

}  // namespace
