/*
 * Renders a bank sound by summing sines and seeded noise into a mono float buffer. The render call
 * takes the length from SoundBank, sizes a Track and passes it to one generator chosen by name.
 * Simple effects write straight through samples(), while the chime and the music mix overlapping
 * notes with strike, kick and hiss. Generators do not agree on a level, so normalise has to run
 * last. Noise starts from a fixed seed in each generator that uses it, which keeps renders
 * repeatable.
 */
#include "platform/audio/sound_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "platform/audio/sound_bank.hpp"

namespace engine {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// Equal temperament around A4: note 69 gives 440 Hz, and note 45, two octaves lower, gives 440 *
// 2^-2 = 110 Hz.
double midi_hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        // The arithmetic wraps modulo 2^32. The low bits of such a generator repeat in short
        // cycles, so the next line drops eight of them; the 24 left, divided by 2^23, span 0 to
        // just under 2 before the 1 is subtracted.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Writes wrap around the end, so a note that rings past the end of a loop is heard at its
// start, as it would be on the next pass.
class Track {
public:
    Track(std::size_t samples, int rate) : samples_(samples, 0.0f), rate_(rate) {}
    int rate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    // Rounds instead of truncating: callers pass sums such as start + k / rate, which may land a
    // hair below a whole sample, and truncation would then hit one sample twice and skip its
    // neighbour.
    std::ptrdiff_t index_of(double seconds) const {
        return static_cast<std::ptrdiff_t>(std::lround(seconds * rate_));
    }
    // Adds rather than assigns, so overlapping notes mix. The index must not be negative. With 100
    // samples, index 103 goes to 3 when wrapping and is dropped otherwise.
    void add(std::ptrdiff_t i, float value, bool wrap) {
        const auto n = static_cast<std::ptrdiff_t>(samples_.size());
        if (i >= n) {
            if (!wrap) return;
            i %= n;
        }
        samples_[static_cast<std::size_t>(i)] += value;
    }
    void add(double seconds, float value, bool wrap) { add(index_of(seconds), value, wrap); }
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
    int rate_;
};

// A struck tone: a short linear attack, then an exponential decay; `harmonics` are the
// amplitudes of partials 1, 2, 3, ... Each partial is a rotating phasor rather than a sine
// call per sample: the music loops would otherwise take a noticeable part of a second.
template <std::size_t N>
void strike(Track& t, double start, double hz, double duration, double decay, float gain,
            const std::array<float, N>& harmonics, bool wrap) {
    const double attack = 0.004;
    std::array<double, N> re{}, im{}, step_re{}, step_im{}, amp{};
    for (std::size_t h = 0; h < N; ++h) {
        const double partial = hz * static_cast<double>(h + 1);
        const double w = two_pi * partial / t.rate();
        re[h] = 1.0;
        step_re[h] = std::cos(w);
        step_im[h] = std::sin(w);
        amp[h] = partial < 0.45 * t.rate() ? harmonics[h] : 0.0;  // nothing above Nyquist
    }
    // After decay * rate multiplications the level has fallen to 1/e, so `decay` is a time
    // constant in seconds, separate from the note's duration.
    const double fall = std::exp(-1.0 / (decay * t.rate()));
    double decayed = 1.0;
    const std::ptrdiff_t first = t.index_of(start);
    const int count = static_cast<int>(duration * t.rate());
    for (int k = 0; k < count; ++k) {
        const double s = static_cast<double>(k) / t.rate();
        const double env = std::min(1.0, s / attack) * decayed *
                           std::min(1.0, (duration - s) / 0.01);  // no click at the cut
        decayed *= fall;
        double v = 0.0;
        for (std::size_t h = 0; h < N; ++h) {
            v += amp[h] * im[h];
            // Rotates the phasor by one complex multiplication. The new real part waits in r
            // because the imaginary part still needs the old one.
            const double r = re[h] * step_re[h] - im[h] * step_im[h];
            im[h] = im[h] * step_re[h] + re[h] * step_im[h];
            re[h] = r;
        }
        t.add(first + k, static_cast<float>(gain * env * v), wrap);
    }
}

void kick(Track& t, double start, float gain) {
    double phase = 0.0;
    for (int k = 0; k < static_cast<int>(0.25 * t.rate()); ++k) {
        const double s = static_cast<double>(k) / t.rate();
        // The pitch drops from 125 Hz towards 45 Hz, so phase is accumulated sample by sample;
        // multiplying the current frequency by s would apply each change to time already played
        // and distort the sweep.
        phase += two_pi * (45.0 + 80.0 * std::exp(-s / 0.03)) / t.rate();
        t.add(start + s, static_cast<float>(gain * std::exp(-s / 0.09) * std::sin(phase)), true);
    }
}

// A tone_hz above zero gives low-passed noise plus a sine at that pitch; zero gives only what the
// low-pass leaves out. The generator is shared by reference, so the order of the hits decides
// which noise each one gets.
void hiss(Track& t, Noise& noise, double start, double length, double decay, float gain,
          double tone_hz) {
    float low = 0.0f;
    for (int k = 0; k < static_cast<int>(length * t.rate()); ++k) {
        const double s = static_cast<double>(k) / t.rate();
        const float n = noise.next();
        low += 0.5f * (n - low);
        const double tone = tone_hz > 0.0 ? 0.6 * std::sin(two_pi * tone_hz * s) : 0.0;
        // Hi-hats keep the bright part of the noise, snares some body.
        const double v = (tone_hz > 0.0 ? low : n - low) + tone;
        t.add(start + s, static_cast<float>(gain * std::exp(-s / decay) * v), true);
    }
}

// Scales to a peak of `peak` and guarantees the [-1, 1] range.
void normalise(std::vector<float>& samples, float peak) {
    float max = 0.0f;
    for (float s : samples) max = std::max(max, std::abs(s));
    // A silent buffer keeps a scale of 1, which avoids dividing by zero. With `peak` at most 1,
    // the clamp below only has rounding to catch.
    const float scale = max > 0.0f ? peak / max : 1.0f;
    for (float& s : samples) s = std::clamp(s * scale, -1.0f, 1.0f);
}

void engine_idle(Track& t) {
    // A four-cylinder at idle fires about 30 times a second; every partial is a whole
    // number of hertz so one second repeats without a seam.
    Noise noise(7);
    std::vector<float> rumble(t.size());
    float low = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass closes the filter's loop
        for (float& r : rumble) {
            low += 0.02f * (noise.next() - low);
            if (pass == 1) r = low;
        }
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double s = static_cast<double>(i) / t.rate();
        const double firing = std::fmod(s * 30.0, 1.0);
        // Each firing swells quickly and dies away, smoothly enough not to click.
        const double pulse = std::min(1.0, firing / 0.08) * std::exp(-firing * 5.0);
        const double tone = 0.5 * std::sin(two_pi * 30.0 * s) + 0.35 * std::sin(two_pi * 60.0 * s) +
                            0.2 * std::sin(two_pi * 90.0 * s) + 0.1 * std::sin(two_pi * 120.0 * s) +
                            0.15 * std::sin(two_pi * 15.0 * s);
        // The pulse is zero at the start of each firing and about exp(-5) = 0.007 at its end, so
        // the rumble is nearly silent where the loop repeats.
        t.samples()[i] = static_cast<float>((0.55 + 0.45 * pulse) * tone + 2.5 * rumble[i] * pulse);
    }
}

void crash(Track& t) {
    Noise noise(11);
    float low = 0.0f;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double s = static_cast<double>(i) / t.rate();
        const double attack = std::min(1.0, s / 0.002);
        // The cutoff falls as the debris settles.
        const float cutoff = static_cast<float>(0.08 + 0.6 * std::exp(-s / 0.12));
        low += cutoff * (noise.next() - low);
        const double body = std::exp(-s / 0.25) * low;
        const double thump = std::exp(-s / 0.12) * std::sin(two_pi * 58.0 * s);
        const double rattle = std::exp(-s / 0.3) * (0.3 * std::sin(two_pi * 431.0 * s) +
                                                    0.2 * std::sin(two_pi * 709.0 * s) +
                                                    0.15 * std::sin(two_pi * 1131.0 * s));
        // Fades the last 50 ms, because after 1.2 s the rattle is still at exp(-4) = 0.018 of its
        // starting level.
        const double tail = std::min(1.0, (t.size() - i) / (0.05 * t.rate()));
        t.samples()[i] = static_cast<float>(attack * tail * (body + 0.8 * thump + rattle));
    }
}

void finish_chime(Track& t) {
    constexpr std::array<int, 4> notes{72, 76, 79, 84};  // C, E, G, C
    constexpr std::array<float, 4> bell{1.0f, 0.35f, 0.15f, 0.05f};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double start = 0.12 * static_cast<double>(n);
        // Every note ends with the 1.6 s clip: the last starts at 0.36 s and gets 1.24 s, with a
        // longer decay to ring out.
        strike(t, start, midi_hz(notes[n]), 1.6 - start, n + 1 == notes.size() ? 0.45 : 0.25, 0.5f,
               bell, false);
    }
}

void reverse_beep(Track& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double s = static_cast<double>(i) / t.rate();
        // Distance to the nearer end of the first half second, over a 5 ms ramp: s = 0.002 gives
        // 0.4, s = 0.25 clamps to 1, and s = 0.7 is negative and clamps to 0, which makes the
        // silent half.
        const double gate = std::clamp(std::min(s, 0.5 - s) / 0.005, 0.0, 1.0);
        t.samples()[i] = static_cast<float>(
            gate * (std::sin(two_pi * 1000.0 * s) + 0.2 * std::sin(two_pi * 3000.0 * s)));
    }
}

void button_click(Track& t) {
    Noise noise(3);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double s = static_cast<double>(i) / t.rate();
        const double tail = std::min(1.0, (t.size() - i) / (0.01 * t.rate()));
        t.samples()[i] = static_cast<float>(tail * std::exp(-s / 0.008) *
                                            (std::sin(two_pi * 1800.0 * s) + 0.3 * noise.next()));
    }
}

// Two short low buzzes, falling: "no" to a tap on something locked.
void locked_buzz(Track& t) {
    const double half = 0.5 * t.size() / t.rate();
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double s = static_cast<double>(i) / t.rate();
        // Time restarts halfway, 0.12 s into this clip, so the second buzz gets the same attack,
        // decay and end fade as the first.
        const double local = s < half ? s : s - half;
        const double pitch = s < half ? 220.0 : 165.0;
        const double square = std::sin(two_pi * pitch * local) > 0.0 ? 1.0 : -1.0;
        const double edge = std::min({1.0, local / 0.004, (half - local) / 0.01});
        t.samples()[i] =
            static_cast<float>(0.4 * std::max(edge, 0.0) * square * std::exp(-local / 0.06));
    }
}

struct Song {
    double bpm;
    std::array<int, 4> roots;  // one chord a bar: the bass note
    std::array<bool, 4> minor;
    std::array<int, 8> arpeggio;  // chord-tone steps for the eighth notes of a bar
    bool drums;
    bool pad;
};

void music(Track& t, const Song& song, std::uint32_t seed) {
    Noise noise(seed);
    // Four bars of four beats are laid out, so the clip must last 960 / bpm seconds: 120 gives 8.0
    // and 80 gives 12.0, as in the bank. Changing only the tempo would leave a gap or wrap the
    // last notes over the first.
    const double beat = 60.0 / song.bpm;
    constexpr std::array<float, 3> bass_tone{1.0f, 0.4f, 0.15f};
    constexpr std::array<float, 5> pluck{1.0f, 0.0f, 0.33f, 0.0f, 0.2f};
    constexpr std::array<float, 2> soft{1.0f, 0.1f};
    for (int bar = 0; bar < 4; ++bar) {
        const int root = song.roots[static_cast<std::size_t>(bar)];
        const int third = song.minor[static_cast<std::size_t>(bar)] ? 3 : 4;
        // Semitones above the root: third, fifth and octave. For root 45 in minor, arpeggio step 1
        // becomes 45 + 24 + 3 = 72.
        const std::array<int, 4> chord{0, third, 7, 12};
        const double bar_start = 4.0 * beat * bar;
        for (int b = 0; b < 4; ++b) {
            const double at = bar_start + beat * b;
            strike(t, at, midi_hz(root), beat * 0.95, beat * 0.5, 0.5f, bass_tone, true);
            if (song.drums) {
                if (b % 2 == 0) kick(t, at, 0.8f);
                if (b % 2 == 1) hiss(t, noise, at, 0.2, 0.06, 0.35f, 185.0);
                hiss(t, noise, at + beat / 2.0, 0.05, 0.015, 0.25f, 0.0);
            }
        }
        for (int e = 0; e < 8; ++e) {
            const int step = song.arpeggio[static_cast<std::size_t>(e)];
            const int note = root + 24 + chord[static_cast<std::size_t>(step % 4)];
            strike(t, bar_start + beat / 2.0 * e, midi_hz(note), beat * 0.5, beat * 0.25, 0.22f,
                   pluck, true);
        }
        if (song.pad) {
            for (int c = 0; c < 3; ++c) {
                strike(t, bar_start, midi_hz(root + 12 + chord[static_cast<std::size_t>(c)]),
                       beat * 4.0, beat * 2.5, 0.18f, soft, true);
            }
        }
    }
}

}  // namespace

std::vector<float> SoundSynth::render(std::string_view name, int rate) {
    const SoundBank::Entry* entry = SoundBank::find(name);
    if (entry == nullptr || rate <= 0) return {};
    // Rounding absorbs the float error of the length: 9.6f is slightly above 9.6 and gives
    // 211680.008 at 22050 Hz, stored as 211680 samples.
    Track t(static_cast<std::size_t>(std::lround(static_cast<double>(entry->length) * rate)), rate);
    // These names must match the bank's. An entry without a branch here would pass the lookup and
    // come back as silence of the right length.
    if (name == "engine_idle") {
        engine_idle(t);
    } else if (name == "crash") {
        crash(t);
    } else if (name == "finish_chime") {
        finish_chime(t);
    } else if (name == "reverse_beep") {
        reverse_beep(t);
    } else if (name == "button_click") {
        button_click(t);
    } else if (name == "locked_buzz") {
        locked_buzz(t);
    } else if (name == "music0") {  // A minor, driving
        music(t,
              {120.0,
               {45, 41, 48, 43},
               {true, false, false, false},
               {0, 1, 2, 1, 0, 1, 2, 3},
               true,
               false},
              21);
    } else if (name == "music1") {  // C major, easy-going
        music(t,
              {100.0,
               {48, 43, 45, 41},
               {false, false, true, false},
               {0, 2, 1, 2, 0, 2, 1, 3},
               true,
               true},
              22);
    } else if (name == "music2") {  // E minor, quick
        // A beat is 0.45 s at this tempo, so sixteen of them fill the 7.2 s.
        music(t,
              {400.0 / 3.0,
               {40, 48, 43, 50},
               {true, false, false, false},
               {0, 1, 2, 3, 2, 1, 0, 1},
               true,
               false},
              23);
    } else if (name == "music3") {  // D major
        music(t,
              {120.0,
               {50, 47, 43, 45},
               {false, true, false, false},
               {0, 2, 3, 2, 1, 2, 3, 2},
               true,
               true},
              24);
    } else if (name == "menu_music") {  // F major, calm, no drums
        music(t,
              {80.0,
               {41, 38, 46, 48},
               {false, true, false, false},
               {0, 1, 2, 3, 2, 1, 2, 1},
               false,
               true},
              25);
    }
    normalise(t.samples(), 0.85f);
    // samples() returns a reference, so without the move the whole buffer would be copied; the
    // Track is not used afterwards.
    return std::move(t.samples());
}

}  // namespace engine
