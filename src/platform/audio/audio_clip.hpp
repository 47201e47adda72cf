#pragma once
#include <string>

namespace engine {

// A sound the game can play. Its samples are synthesised by the audio backend from the
// name; the model only needs the length.
struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds at pitch 1
};

}  // namespace engine
