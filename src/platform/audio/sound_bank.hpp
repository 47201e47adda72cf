#pragma once
#include <span>
#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace engine {

// Every sound the game can play, by name. The samples are synthesised in code
// (SoundSynth), so a clip is only its name and length.
//
//   engine_idle   1.0 s loop  engine at idle; its source's pitch follows the engine
//   crash         1.2 s       hitting an obstacle
//   finish_chime  1.6 s       reaching the finish
//   reverse_beep  1.0 s loop  reversing
//   button_click  0.06 s      a UI button
//   music0..3     8-9.6 s loops for driving
//   menu_music    12.0 s loop for the main menu
class SoundBank {
public:
    struct Entry {
        std::string_view name;
        float length;  // seconds at pitch 1
        bool loop;     // made to repeat without a seam
    };

    static constexpr int gameplay_music_count = 4;

    static std::span<const Entry> entries();
    // nullptr for a name that is not in the bank.
    static const Entry* find(std::string_view name);
    // Throws std::invalid_argument for a name that is not in the bank.
    static AudioClip clip(std::string_view name);
    // "music0" to "music3"; any index wraps into that range.
    static AudioClip gameplay_music(int index);
};

}  // namespace engine
