#pragma once
#include <memory>

#include "platform/audio/audio_backend.hpp"

namespace engine {

class Log;

// Sound output through OpenAL Soft, for a windowed game. The sounds of the SoundBank are
// synthesised the first time each is played. When no output device opens (none, or
// OpenAL's null driver) the result is the silent backend, after one information line.
// The log must outlive the backend.
std::unique_ptr<AudioBackend> make_openal_backend(Log& log);

}  // namespace engine
