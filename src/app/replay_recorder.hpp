#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/app/input_router.hpp"

namespace engine {
class Application;
}

// Writes what a run put into the game to a replay file, for `--replay` to play back
// headless: a header with the game's version, the seed, the mode and the settings and store
// the run started from; then, in order, the script commands, pointer events, back keys and
// focus losses, and for every frame one step line with its seconds, the driving keys and the
// player car's gear as the frame is about to read them.
//
//   conedrive-replay 1
//   version 0.1.0
//   seed 20261222
//   mode script|window
//   settings {...}
//   pref KEY N ...
//   step SECONDS GAS BRAKE LEFT RIGHT REVERSE AXIS GAS_LEVEL BRAKE_LEVEL STEER_LEVEL IN_REVERSE
//   pointer press|move|release ID X Y SCREEN_W SCREEN_H
//   back | focus | any scenario command
class ReplayRecorder {
public:
    static constexpr std::string_view magic = "conedrive-replay 1";
    enum class Mode { window, script };

    // Nothing, with why in `error`, when `file` cannot be written.
    static std::unique_ptr<ReplayRecorder> create(const std::filesystem::path& file,
                                                  std::string& error);

    // Writes the header from `app` before its first frame and follows its frames.
    void begin(engine::Application& app, std::uint64_t seed, Mode mode);
    // Follows the frames of the application that a relaunch made.
    void follow(engine::Application& app);

    void command(std::string_view line);
    void pointer(engine::InputRouter::Pointer what, long id, glm::vec2 point, glm::vec2 screen);
    void back();
    void focus_lost();

    // Writes out what is buffered; false, with why, when the file could not take it.
    bool finish(std::string& error);

private:
    explicit ReplayRecorder(const std::filesystem::path& file) : file_(file), out_(file) {}
    void step(engine::Application& app, float seconds);

    std::filesystem::path file_;
    std::ofstream out_;
};
