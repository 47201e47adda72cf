#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/settings.hpp"

class ReplayRecorder;
namespace engine {
class Application;
}

// How the windowed game runs; the game_main fills it from the command line and settings.
struct WindowOptions {
    engine::Settings settings;
    std::string title = "Cone Drive";
    // Where the renderer keeps its linked shader programs between runs; empty: nowhere.
    std::filesystem::path program_cache;
    // Called on the frame loop when the player presses Escape (or the Android back key);
    // the game points it at its pause/back handling.
    std::function<void()> on_back;
    std::function<void()> on_focus_lost;
    // Called once per frame before the application's frame, after input was read.
    std::function<void()> before_frame;
    // Called with a drawn frame before it is swapped onto the screen, its context current:
    // the framebuffer holds what the window is about to show.
    std::function<void()> before_swap;
    // Called after each frame with whether it was drawn (a frame that changes nothing on
    // screen is not).
    std::function<void(bool drawn)> after_frame;
    // Told of the pointer events, back keys and focus losses, beside the frames it follows.
    ReplayRecorder* recorder = nullptr;
    // Called as the loop ends when the player left the window at another size (its size
    // before going fullscreen, if it is) or fullscreen setting than `settings` had: the
    // settings with the window as left, for the game to keep for the next start.
    std::function<void(const engine::Settings&)> on_window_left;
    // Where F12 saves a picture of the window; empty: F12 does nothing.
    std::filesystem::path screenshot_folder;
};

// The game's window, a frame at a time. A caller that steps the game itself (a script run
// in the window) has each of its frames shown, then hands the window to the player.
class WindowLoop {
public:
    // Both are kept by reference and must outlive the loop.
    WindowLoop(engine::Application& app, const WindowOptions& options);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Opens the window and readies the input; false when it cannot (finish() says why).
    bool start();
    // Draws the frame the caller just stepped. Only closing the window and its own keys
    // (fullscreen, frame times, F12) are read; the rest of the player's input is dropped.
    // False once the window is closed or cannot draw.
    bool show();
    // Reads the player's input, steps and draws one frame; false once the loop is over.
    bool frame();
    // Lets go of input and shuts the application down; the process exit code.
    int finish();

private:
    class Frames;
    std::unique_ptr<Frames> frames_;
};

// Opens the window, runs frames until the player closes it or the game asks to quit, then
// shuts the application down. Mouse and fingers reach the UI, the keyboard and a gamepad
// the car's keys, the gamepad's rumble is the handset's vibration, F11 or Alt+Enter toggles
// fullscreen, and the simulated adverts are drawn over the game and take its taps. Returns
// the process exit code: 0, or 2 when no window or GL context could be made and 3 when the
// UI's shader program would not build, each with an error line in the log.
int run_windowed(engine::Application& app, const WindowOptions& options);

// Draws the application's current scene once at `width` x `height` (adverts included) into
// a framebuffer of a hidden window and writes it as a PNG. With no display to open, SDL's
// offscreen driver is tried. Run the frames you need first (the script, or start-up
// frames). Returns 0 when the file was written, non-zero with an error line otherwise.
int take_screenshot(engine::Application& app, const std::string& out_png, int width = 1280,
                    int height = 720);
