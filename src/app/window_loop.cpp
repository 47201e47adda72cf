#include "app/window_loop.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "app/replay_recorder.hpp"
#include "platform/ads/ad_overlay_view.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"
#include "platform/app/frame_clock.hpp"
#include "platform/app/gamepad.hpp"
#include "platform/app/input_router.hpp"
#include "platform/app/page_resolution.hpp"
#include "platform/app/tilt_sensor.hpp"
#include "platform/app/window.hpp"
#include "platform/base/timestamp.hpp"
#include "platform/base/web_page.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/gl_offscreen_target.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/png_file.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/frame_time_overlay.hpp"
#include "platform/ui/sprite_sheet.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "platform/vehicle/driving_keys.hpp"
#include "platform/vehicle/steering_wheel_control.hpp"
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

// The window's frames and all they keep between them. It lives on the heap: in the browser
// each frame is a callback from the page, long after run_windowed's own stack is gone.
class WindowLoop::Frames {
public:
    Frames(engine::Application& app, const WindowOptions& options)
        : app_(app), options_(options), renderer_(app.log(), options.program_cache) {}

    bool start();
    bool show();
    bool frame();
    int finish();

private:
    // Closing, the window's own keys (fullscreen, the frame times, F12's picture) and what
    // leaves its picture stale.
    void window_event(const SDL_Event& e);
    // Draws and swaps what the frame just stepped shows, when it changed; false once the UI's
    // program would not build.
    bool draw(float frame_seconds);
    // The window's size as it really is, whatever the window manager did with a fullscreen
    // request: asked once a frame and after each change, since each asking waits on the
    // display server. In the browser the canvas's pixels are fitted to the page first.
    void measure();

    engine::Application& app_;
    const WindowOptions& options_;
    // Declared before the renderer, so its GL objects go while the context is still there.
    std::unique_ptr<engine::Window> window_;
    engine::GlRenderer renderer_;
    // Controllers are looked for once the first frame of UI is up; that takes a while.
    std::unique_ptr<engine::Gamepad> gamepad_;
    std::unique_ptr<engine::AdOverlayView> ads_;
    engine::UiOverlay ad_overlay_;
    engine::FrameTimeOverlay frame_times_;
    // Where the scene's controls are on screen, for the readout to keep clear of.
    std::vector<engine::UiRect> controls_;
    std::span<const engine::UiRect> controls_on(glm::vec2 screen);
    engine::UiOverlay overlay_;
    engine::InputRouter input_;
    engine::TiltSensor tilt_;
    engine::PageResolution resolution_;
    float last_frame_seconds_ = 0.0f;
    float mouse_x_ = 0.0f;
    engine::FrameClock clock_;
    bool drew_ = true;
    int code_ = 0;
    // What the window comes back as: its size when last not fullscreen.
    glm::ivec2 windowed_size_{0, 0};
    std::optional<glm::ivec2> windowed_position_;
    // Where it opened: a window the player never moved keeps the settings' place (or none).
    std::optional<glm::ivec2> opened_at_;
    bool picture_asked_ = false;
    glm::ivec2 units_{0, 0};   // window units, as the pointer's events have them
    glm::ivec2 pixels_{0, 0};  // the drawable, as GL draws it
};

std::span<const engine::UiRect> WindowLoop::Frames::controls_on(glm::vec2 screen) {
    controls_.clear();
    if (engine::Scene* scene = app_.scene()) {
        for (const engine::Button* b : scene->components_of<engine::Button>()) {
            if (b->active_and_enabled())
                controls_.push_back(engine::UiHitTest::screen_rect(b->object(), screen));
        }
        for (const engine::SteeringWheelControl* w :
             scene->components_of<engine::SteeringWheelControl>()) {
            if (w->active_and_enabled())
                controls_.push_back(engine::UiHitTest::screen_rect(w->object(), screen));
        }
    }
    return controls_;
}

bool WindowLoop::Frames::start() {
    engine::WindowConfig config;
    config.title = options_.title;
    config.width = options_.settings.window_width;
    config.height = options_.settings.window_height;
    config.fullscreen = options_.settings.fullscreen;
    if (options_.settings.window_x && options_.settings.window_y)
        config.position = glm::ivec2(*options_.settings.window_x, *options_.settings.window_y);
    config.vsync_count = app_.time().vsync_count();
    window_ = open_window(app_, renderer_, config, "Cannot open the game window: ");
    if (!window_) {
        code_ = 2;
        return false;
    }
    renderer_.init();
    app_.log().info("Drawing with " + window_->gl_renderer_name());
    windowed_size_ = {config.width, config.height};
    measure();
    opened_at_ = window_->position();
    windowed_position_ = opened_at_;

    app_.handset().set_motor([this] {
        if (gamepad_) gamepad_->rumble();
        engine::web_page_vibrate(static_cast<int>(engine::Gamepad::rumble_ms));
    });
    ads_ = ad_view(app_);
    ad_overlay_ = overlay_of(ads_.get());
    overlay_ = [this](const engine::UiPainter& p, engine::UiDrawList& out, glm::vec2 screen) {
        if (ad_overlay_) ad_overlay_(p, out, screen);
        if (frame_times_.shown) frame_times_.paint(p, out, screen, controls_on(screen));
    };

    ReplayRecorder* recorder = options_.recorder;
    input_.on_back = [this, recorder] {
        if (recorder) recorder->back();
        if (options_.on_back) options_.on_back();
    };
    input_.on_focus_lost = [this, recorder] {
        if (recorder) recorder->focus_lost();
        if (options_.on_focus_lost) options_.on_focus_lost();
    };
    if (recorder) {
        input_.on_pointer = [recorder](engine::InputRouter::Pointer what, long id, glm::vec2 p,
                                       glm::vec2 screen) {
            recorder->pointer(what, id, p, screen);
        };
    }
    if (ads_) {
        input_.overlay_tap = [this](glm::vec2 p, bool down) {
            return ads_->tap(p, down, glm::vec2(pixels_));
        };
    }
    return true;
}

void WindowLoop::Frames::measure() {
    if (window_->fit_page(resolution_.ratio_cap())) renderer_.invalidate();
    units_ = window_->size();
    pixels_ = window_->drawable_size();
}

void WindowLoop::Frames::window_event(const SDL_Event& e) {
    if (e.type == SDL_QUIT) app_.request_quit();
    if (e.type == SDL_WINDOWEVENT && loses_picture(e.window)) {
        renderer_.invalidate();
        measure();
    }
    if (e.type != SDL_KEYDOWN || e.key.repeat != 0) return;
    const SDL_Scancode key = e.key.keysym.scancode;
    // F11 or Alt+Enter, as desktop games do.
    if (key == SDL_SCANCODE_F11 ||
        (key == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        window_->set_fullscreen(!window_->fullscreen());
        measure();
    }
    if (key == SDL_SCANCODE_F3) frame_times_.toggle();
    if (key == SDL_SCANCODE_F12 && !options_.screenshot_folder.empty()) {
        picture_asked_ = true;
        renderer_.invalidate();  // a still screen draws once more, to be read
    }
}

bool WindowLoop::Frames::show() {
    measure();
    SDL_Event e;
    while (SDL_PollEvent(&e)) window_event(e);
    if (!window_->fullscreen()) {
        windowed_size_ = units_;
        windowed_position_ = window_->position();
    }
    if (app_.quit_requested()) return false;
    return draw(clock_.tick());
}

bool WindowLoop::Frames::frame() {
    if (app_.quit_requested()) return false;
#ifndef __EMSCRIPTEN__
    // A frame that drew nothing has no swap to wait in: sleep until the next frame is
    // due, but wake as soon as the player does something. The browser paces its own frames.
    if (!drew_) clock_.wait_for_event(app_.time().target_frame_rate(), window_->vsync());
#endif
    measure();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The options wait for a key to drive with: it is theirs alone.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
            app_.deliver_key(static_cast<int>(e.key.keysym.scancode))) {
            continue;
        }
        window_event(e);
        if (gamepad_) gamepad_->handle(e);
        input_.handle(e, app_.scene(), units_, pixels_);
    }
    if (!window_->fullscreen()) {
        windowed_size_ = units_;
        windowed_position_ = window_->position();
    }
    if (app_.quit_requested()) return false;
    int key_count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&key_count);
    engine::InputRouter::fill_driving_keys(keys, key_count, app_.settings().keys,
                                           app_.driving_keys());
    if (gamepad_) gamepad_->fill(app_.driving_keys());
    // The pointer outside the window keeps the last steer rather than snapping; so does a
    // pointer on a control or holding one (GAS pressed with the mouse).
    if (SDL_GetMouseFocus() == window_->sdl()) {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        const glm::vec2 at = engine::InputRouter::from_window({x, y}, units_, pixels_);
        if (input_.pointer_free(-1, at, app_.scene(), glm::vec2(pixels_)))
            mouse_x_ = static_cast<float>(x);
    }
    tilt_.fill(app_.driving_keys(), gamepad_.get(), mouse_x_, static_cast<float>(units_.x),
               last_frame_seconds_);
    window_->set_vsync(app_.time().vsync_count());

    // What is held belongs to the scene about to be replaced.
    if (app_.load_pending()) input_.release_all();
    if (options_.before_frame) options_.before_frame();
    const float frame_seconds = clock_.tick();
    last_frame_seconds_ = frame_seconds;
#ifdef __EMSCRIPTEN__
    if (resolution_.record(frame_seconds)) {
        char cap[16];
        std::snprintf(cap, sizeof cap, "%.1f", resolution_.ratio_cap());
        app_.log().info(std::string("The page draws at most ") + cap +
                        " pixels a unit now, to keep its frame rate");
    }
#endif
    app_.frame(frame_seconds);
    input_.forget_missing(app_.scene());
    if (!draw(frame_seconds)) return false;
#ifndef __EMSCRIPTEN__
    if (drew_) clock_.pace(app_.time().target_frame_rate(), window_->vsync());
#endif
    return true;
}

bool WindowLoop::Frames::draw(float frame_seconds) {
    // The game steps every frame (its timers run), but a frame that would show what
    // the screen already shows is neither drawn nor swapped.
    drew_ = renderer_.render_if_changed(app_.scene(), pixels_, overlay_);
    // The UI's program would not build: the frame that found out logged why.
    if (renderer_.failed()) return false;
    const float physics_ms =
        app_.scene() ? app_.scene()->system<engine::PhysicsWorld>().last_phase_ms() : 0.0f;
    frame_times_.record(frame_seconds, renderer_.last_stats().draw_calls, physics_ms);
    if (drew_ && picture_asked_) {
        picture_asked_ = false;
        save_window_picture(app_, renderer_, pixels_, options_.screenshot_folder);
    }
    if (drew_ && options_.before_swap) options_.before_swap();
    if (drew_) window_->swap();
    if (options_.after_frame) options_.after_frame(drew_);
    if (!gamepad_ && renderer_.ui_shown()) {
        gamepad_ = std::make_unique<engine::Gamepad>();
        window_->set_icon(window_icon());
    }
    return true;
}

int WindowLoop::Frames::finish() {
    if (code_ != 0) return code_;
    input_.release_all();
    app_.handset().set_motor(nullptr);
    if (options_.on_window_left) {
        // What the options changed this run stays; only the window is taken from here.
        engine::Settings left = app_.settings();
        left.window_width = std::clamp(windowed_size_.x, engine::Settings::min_window,
                                       engine::Settings::max_window);
        left.window_height = std::clamp(windowed_size_.y, engine::Settings::min_window,
                                        engine::Settings::max_window);
        left.fullscreen = window_->fullscreen();
        if (windowed_position_ && windowed_position_ != opened_at_) {
            left.window_x = windowed_position_->x;
            left.window_y = windowed_position_->y;
        }
        const engine::Settings& was = options_.settings;
        if (left.window_width != was.window_width || left.window_height != was.window_height ||
            left.fullscreen != was.fullscreen || left.window_x != was.window_x ||
            left.window_y != was.window_y) {
            options_.on_window_left(left);
        }
    }
    app_.shutdown();
    return renderer_.failed() ? 3 : 0;
}

namespace {

#ifdef __EMSCRIPTEN__
void page_frame(void* arg) {
    auto* loop = static_cast<WindowLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
}
#endif

}  // namespace

WindowLoop::WindowLoop(engine::Application& app, const WindowOptions& options)
    : frames_(std::make_unique<Frames>(app, options)) {}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::start() {
    return frames_->start();
}

bool WindowLoop::show() {
    return frames_->show();
}

bool WindowLoop::frame() {
    return frames_->frame();
}

int WindowLoop::finish() {
    return frames_->finish();
}

int run_windowed(engine::Application& app, const WindowOptions& options) {
    auto loop = std::make_unique<WindowLoop>(app, options);
    if (!loop->start()) return loop->finish();
#ifdef __EMSCRIPTEN__
    // The page calls each frame when it is due; this call does not return.
    emscripten_set_main_loop_arg(page_frame, loop.release(), 0, 1);
    return 0;
#else
    while (loop->frame()) {
    }
    return loop->finish();
#endif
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
