#include "app/window_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/replay_recorder.hpp"
#include "platform/ads/ad_overlay_view.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/app/frame_clock.hpp"
#include "platform/app/gamepad.hpp"
#include "platform/app/input_router.hpp"
#include "platform/app/tilt_sensor.hpp"
#include "platform/app/window.hpp"
#include "platform/base/timestamp.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/gl_offscreen_target.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/png_file.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/frame_time_overlay.hpp"
#include "platform/ui/sprite_sheet.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "presentation/art/game_icons.hpp"

namespace {

// Opens the window while the renderer prepares its work on other threads; a window that
// cannot be made is one error line starting with `what`.
std::unique_ptr<engine::Window> open_window(engine::Application& app, engine::GlRenderer& renderer,
                                            const engine::WindowConfig& config,
                                            const std::string& what) {
    std::string error;
    auto window = engine::Window::open(config, error, [&renderer] { renderer.begin_preparing(); });
    if (!window) app.log().error(what + error);
    return window;
}

// Whether the window's picture may be gone or the wrong size: the pointer entering or leaving
// and focus changes leave it as it was.
bool loses_picture(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return true;
        default:
            return false;
    }
}

// The simulated adverts' view, when that is the service the game runs with.
std::unique_ptr<engine::AdOverlayView> ad_view(engine::Application& app) {
    if (auto* sim = dynamic_cast<engine::SimulatedAdService*>(app.ads())) {
        return std::make_unique<engine::AdOverlayView>(*sim, game_emblem);
    }
    return nullptr;
}

// The game's cone, orange on transparent.
engine::TextureImage window_icon() {
    engine::TextureImage icon = engine::SpriteSheet::paint(game_emblem, 64);
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
        icon.rgba[i + 1] = static_cast<std::uint8_t>(icon.rgba[i + 1] * 0.5f);
        icon.rgba[i + 2] = static_cast<std::uint8_t>(icon.rgba[i + 2] * 0.08f);
    }
    return icon;
}

engine::UiOverlay overlay_of(engine::AdOverlayView* view) {
    if (view == nullptr) return {};
    return [view](const engine::UiPainter& p, engine::UiDrawList& out, glm::vec2 screen) {
        view->paint(p, out, screen);
    };
}

// F12's picture of the frame just drawn, under a new name in `folder`; the log says where.
void save_window_picture(engine::Application& app, const engine::GlRenderer& renderer,
                         glm::ivec2 size, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string stem = "conedrive-" + engine::timestamp();
    std::filesystem::path file = folder / (stem + ".png");
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, ec)); ++n) {
        file = folder / (stem + "-" + std::to_string(n) + ".png");
    }
    std::string error;
    if (!engine::write_png(file.string(), renderer.read_pixels(size), error)) {
        app.log().error("Cannot save the screenshot: " + error);
        return;
    }
    app.log().info("Saved a screenshot to " + file.string());
}

}  // namespace

int run_windowed(engine::Application& app, const WindowOptions& options) {
    engine::WindowConfig config;
    config.title = options.title;
    config.width = options.settings.window_width;
    config.height = options.settings.window_height;
    config.fullscreen = options.settings.fullscreen;
    config.vsync_count = app.time().vsync_count();
    // Declared before the renderer, so its GL objects go while the context is still there.
    std::unique_ptr<engine::Window> window;
    engine::GlRenderer renderer(app.log(), options.program_cache);
    window = open_window(app, renderer, config, "Cannot open the game window: ");
    if (!window) return 2;
    renderer.init();
    app.log().info("Drawing with " + window->gl_renderer_name());
    // What the window comes back as: its size when last not fullscreen.
    glm::ivec2 windowed_size = {config.width, config.height};
    bool picture_asked = false;

    // Controllers are looked for once the first frame of UI is up; that takes a while.
    std::unique_ptr<engine::Gamepad> gamepad;
    app.handset().set_motor([&gamepad] {
        if (gamepad) gamepad->rumble();
    });
    auto ads = ad_view(app);
    const engine::UiOverlay ad_overlay = overlay_of(ads.get());
    engine::FrameTimeOverlay frame_times;
    const engine::UiOverlay overlay = [&ad_overlay, &frame_times](const engine::UiPainter& p,
                                                                  engine::UiDrawList& out,
                                                                  glm::vec2 screen) {
        if (ad_overlay) ad_overlay(p, out, screen);
        frame_times.paint(p, out, screen);
    };

    engine::InputRouter input;
    ReplayRecorder* recorder = options.recorder;
    input.on_back = [&options, recorder] {
        if (recorder) recorder->back();
        if (options.on_back) options.on_back();
    };
    input.on_focus_lost = [&options, recorder] {
        if (recorder) recorder->focus_lost();
        if (options.on_focus_lost) options.on_focus_lost();
    };
    if (recorder) {
        input.on_pointer = [recorder](engine::InputRouter::Pointer what, long id, glm::vec2 p,
                                      glm::vec2 screen) { recorder->pointer(what, id, p, screen); };
    }
    if (ads) {
        input.overlay_tap = [&ads, &window](glm::vec2 p, bool down) {
            return ads->tap(p, down, glm::vec2(window->drawable_size()));
        };
    }

    engine::TiltSensor tilt;
    float last_frame_seconds = 0.0f;
    float mouse_x = 0.0f;
    engine::FrameClock clock;
    bool drew = true;
    while (!app.quit_requested()) {
        // A frame that drew nothing has no swap to wait in: sleep until the next frame is
        // due, but wake as soon as the player does something.
        if (!drew) clock.wait_for_event(app.time().target_frame_rate(), window->vsync());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) app.request_quit();
            if (e.type == SDL_WINDOWEVENT && loses_picture(e.window)) renderer.invalidate();
            // F11 or Alt+Enter, as desktop games do.
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
                (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                 (e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                  (e.key.keysym.mod & KMOD_ALT) != 0))) {
                window->set_fullscreen(!window->fullscreen());
            }
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
                e.key.keysym.scancode == SDL_SCANCODE_F3) {
                frame_times.toggle();
            }
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
                e.key.keysym.scancode == SDL_SCANCODE_F12 && !options.screenshot_folder.empty()) {
                picture_asked = true;
                renderer.invalidate();  // a still screen draws once more, to be read
            }
            if (gamepad) gamepad->handle(e);
            input.handle(e, app.scene(), window->size(), window->drawable_size());
        }
        if (!window->fullscreen()) windowed_size = window->size();
        if (app.quit_requested()) break;
        int key_count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&key_count);
        engine::InputRouter::fill_driving_keys(keys, key_count, app.driving_keys());
        if (gamepad) gamepad->fill(app.driving_keys());
        // The pointer outside the window keeps the last steer rather than snapping.
        if (SDL_GetMouseFocus() == window->sdl()) {
            int x = 0;
            SDL_GetMouseState(&x, nullptr);
            mouse_x = static_cast<float>(x);
        }
        tilt.fill(app.driving_keys(), gamepad.get(), mouse_x, static_cast<float>(window->size().x),
                  last_frame_seconds);
        window->set_vsync(app.time().vsync_count());

        // What is held belongs to the scene about to be replaced.
        if (app.load_pending()) input.release_all();
        if (options.before_frame) options.before_frame();
        const float frame_seconds = clock.tick();
        last_frame_seconds = frame_seconds;
        app.frame(frame_seconds);
        input.forget_missing(app.scene());

        // The game steps every frame (its timers run), but a frame that would show what
        // the screen already shows is neither drawn nor swapped.
        drew = renderer.render_if_changed(app.scene(), window->drawable_size(), overlay);
        // The UI's program would not build: the frame that found out logged why.
        if (renderer.failed()) break;
        const float physics_ms =
            app.scene() ? app.scene()->system<engine::PhysicsWorld>().last_phase_ms() : 0.0f;
        frame_times.record(frame_seconds, renderer.last_stats().draw_calls, physics_ms);
        if (drew && picture_asked) {
            picture_asked = false;
            save_window_picture(app, renderer, window->drawable_size(), options.screenshot_folder);
        }
        if (drew && options.before_swap) options.before_swap();
        if (drew) window->swap();
        if (options.after_frame) options.after_frame(drew);
        if (!gamepad && renderer.ui_shown()) {
            gamepad = std::make_unique<engine::Gamepad>();
            window->set_icon(window_icon());
        }
        if (drew) clock.pace(app.time().target_frame_rate(), window->vsync());
    }
    input.release_all();
    app.handset().set_motor(nullptr);
    if (options.on_window_left) {
        engine::Settings left = options.settings;
        left.window_width =
            std::clamp(windowed_size.x, engine::Settings::min_window, engine::Settings::max_window);
        left.window_height =
            std::clamp(windowed_size.y, engine::Settings::min_window, engine::Settings::max_window);
        left.fullscreen = window->fullscreen();
        const engine::Settings& was = options.settings;
        if (left.window_width != was.window_width || left.window_height != was.window_height ||
            left.fullscreen != was.fullscreen) {
            options.on_window_left(left);
        }
    }
    app.shutdown();
    return renderer.failed() ? 3 : 0;
}

int take_screenshot(engine::Application& app, const std::string& out_png, int width, int height) {
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.resizable = false;
    std::unique_ptr<engine::Window> window;
    engine::GlRenderer renderer(app.log());
    window = open_window(app, renderer, config, "Cannot draw the screenshot: ");
    if (!window) return 2;
    std::string error;
    engine::GlOffscreenTarget target;
    if (!target.create({width, height}, error)) {
        app.log().error("Cannot draw the screenshot: " + error);
        return 2;
    }
    target.bind();
    renderer.init();
    auto ads = ad_view(app);
    const engine::FrameStats stats =
        renderer.render(app.scene(), {width, height}, overlay_of(ads.get()));
    if (renderer.failed()) return 3;
    const engine::TextureImage image = renderer.read_pixels({width, height});
    engine::GlOffscreenTarget::unbind();
    if (!engine::write_png(out_png, image, error)) {
        app.log().error("Cannot save the screenshot: " + error);
        return 4;
    }
    app.log().info("Saved a " + std::to_string(width) + "x" + std::to_string(height) +
                   " screenshot to " + out_png + " (" + std::to_string(stats.draw_calls) +
                   " draws)");
    return 0;
}
