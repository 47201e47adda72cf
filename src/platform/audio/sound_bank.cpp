#include "platform/audio/sound_bank.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Music lengths are whole bars at each track's tempo, so every loop is a whole number of
// samples at the synthesis rate.
constexpr std::array<SoundBank::Entry, 11> bank{{
    {"engine_idle", 1.0f, true},
    {"crash", 1.2f, false},
    {"finish_chime", 1.6f, false},
    {"reverse_beep", 1.0f, true},
    {"button_click", 0.06f, false},
    {"locked_buzz", 0.24f, false},
    {"music0", 8.0f, true},
    {"music1", 9.6f, true},
    {"music2", 7.2f, true},
    {"music3", 8.0f, true},
    {"menu_music", 12.0f, true},
}};
}  // namespace

std::span<const SoundBank::Entry> SoundBank::entries() {
    return bank;
}

const SoundBank::Entry* SoundBank::find(std::string_view name) {
    for (const Entry& e : bank) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

AudioClip SoundBank::clip(std::string_view name) {
    const Entry* e = find(name);
    if (e == nullptr) throw std::invalid_argument("no sound named \"" + std::string(name) + "\"");
    return AudioClip{std::string(e->name), e->length};
}

AudioClip SoundBank::gameplay_music(int index) {
    const int i = ((index % gameplay_music_count) + gameplay_music_count) % gameplay_music_count;
    return clip("music" + std::to_string(i));
}

}  // namespace engine
