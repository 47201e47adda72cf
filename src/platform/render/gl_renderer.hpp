#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/image/texture_image.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/gl_program_cache.hpp"
#include "platform/render/gl_render_texture.hpp"
#include "platform/render/gl_scaled_view.hpp"
#include "platform/render/gl_scene_pass.hpp"
#include "platform/render/gl_shadow_map.hpp"
#include "platform/render/gl_sky_pass.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/render/gl_ui_pass.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/ui/ui_atlas.hpp"
#include "platform/ui/ui_draw_list.hpp"
#include "platform/ui/ui_painter.hpp"

namespace engine {

class FrameFingerprint;
class Log;
class Scene;

// Something drawn over every canvas (the simulated adverts), in window pixels.
using UiOverlay = std::function<void(const UiPainter&, UiDrawList&, glm::vec2 screen)>;

// Draws a frame of a scene with OpenGL 3.3 core: every enabled window camera by depth (the
// first draws the sky and the frame's one shadow pass, later ones draw over it), lit by the
// scene's DirectionalLight (or a default sun); then the cameras that draw into textures,
// then the canvases (which may show those textures) with the scene views among them, then
// the overlay.
class GlRenderer final : private UiViewDrawer {
public:
    static constexpr glm::vec3 sky_color{0.62f, 0.78f, 0.93f};
    // The drawn sky: haze at the horizon, which the ground fogs into, deepening overhead.
    static constexpr glm::vec3 sky_horizon{0.76f, 0.85f, 0.93f};
    static constexpr glm::vec3 sky_zenith{0.3f, 0.54f, 0.86f};
    // Half the side of the ground square the sun's shadows cover, in metres.
    static constexpr float shadow_reach = 30.0f;

    // Linked shader programs are kept in `program_cache` between runs (none when empty).
    explicit GlRenderer(Log& log, std::filesystem::path program_cache = {})
        : log_(&log), programs_(std::move(program_cache), &log), textures_(&log) {}

    // Starts painting the UI's sprites and glyphs on other threads; that needs no context,
    // so it runs while the window opens (see Window::open for when). init() starts it itself
    // if nobody did.
    void begin_preparing(const std::string& regular_font = CONEDRIVE_FONT,
                         const std::string& bold_font = CONEDRIVE_FONT_BOLD);
    // Needs a current context. Waits for the atlas; a driver that builds shader programs on
    // threads of its own (GL_KHR_parallel_shader_compile) is handed the UI's program first. The 3D
    // shaders are built at the first frame that shows a camera's view; if they fail, that frame
    // logs one error line and from then on only the UI is drawn.
    void init();
    // The UI's program could not be built (the frame that needed it logged why): from then
    // on nothing is drawn.
    bool failed() const { return failed_; }
    // Into the current framebuffer of `size` pixels, the UI's program waited for if it is
    // still being built. A null scene draws the sky only.
    FrameStats render(Scene* scene, glm::ivec2 size, const UiOverlay& overlay = {});
    // For a window. Its first frame is the clear alone, to the screen's backdrop colour (the
    // sky's where there is none): it needs no shader, so it is up while the UI's program is
    // built, and the next frame draws everything once the program is there. From then on a
    // frame is drawn only when it would look different from the last one this drew (its UI,
    // what each camera sees and from where, the light, the size): a still menu costs no
    // drawing. Returns whether there is a frame to swap; when there is not, the framebuffer
    // still holds that last frame.
    // With `hold_menus`, a changed frame with no 3D view behind its UI (a menu, whose
    // showroom car turns and Play button pulses) waits for a later call, once one has
    // been drawn.
    bool render_if_changed(Scene* scene, glm::ivec2 size, const UiOverlay& overlay = {},
                           bool hold_menus = false);
    // Whether a frame with the UI has been drawn, not only the first frame's clear.
    bool ui_shown() const { return drawn_ui_; }
    // The window lost its picture (exposed, resized): the next render_if_changed draws.
    void invalidate() { drawn_valid_ = false; }
    // What the last frame left in the framebuffer, rows from the top.
    TextureImage read_pixels(glm::ivec2 size) const;

    // The share of the window's width and height the 3D view behind the UI is drawn at, then
    // stretched to the window; the UI is always drawn at the window's own size. 0 (auto) is
    // auto_render_scale() of the window's size and the driver.
    void set_render_scale(float scale) { render_scale_ = scale; }
    // Full size on a graphics card. A software rasteriser keeps 40 frames a second at full
    // size up to 1280 x 720; above that the stretch and the UI cost it more with every pixel,
    // so the 3D view's pixels fall as the window's grow, to half the window's size at
    // 1920 x 1080 and beyond.
    static float auto_render_scale(glm::ivec2 size, bool software);
    // Whether a driver of this GL_RENDERER name draws on the CPU.
    static bool software_rasteriser(std::string_view name);
    // What the 3D view is drawn at in a window of `size` with the scale set.
    float render_scale(glm::ivec2 size) const;

    const UiPainter& painter() const { return painter_; }
    const FrameStats& last_stats() const { return stats_; }
    const GlProgramCache& programs() const { return programs_; }

private:
    void draw_view(Camera& camera, const UiRect& rect) override;
    // Everything but GL: the cameras by depth, the light, the UI's triangles.
    void prepare(Scene* scene, glm::ivec2 size, const UiOverlay& overlay);
    // The 3D programs at the first frame to show a camera's view, and the cameras' aspects.
    void prepare_views(Scene* scene, glm::ivec2 size);
    std::uint64_t fingerprint(Scene* scene, glm::ivec2 size);
    // The textures of what is shown now, painted on another thread while the 3D programs
    // are built; the rest when first drawn.
    void paint_textures_ahead(const Scene& scene);
    // A camera's pose and what it sees, into the fingerprint; leaves that in queue_.
    void add_view(FrameFingerprint& f, const Scene& scene, Camera& camera);
    // The backdrop's colour when nothing is drawn under a menu's opaque backdrop.
    std::optional<glm::vec4> backdrop(glm::ivec2 size) const;
    // The viewport, cleared to `color`.
    static void clear(glm::ivec2 size, glm::vec3 color);
    void draw(Scene* scene, glm::ivec2 size);
    // The UI's program and atlas texture, once the driver has built the program (waited for
    // with `wait`). False until then, and for good when it did not build.
    bool finish_ui_pass(bool wait);
    // A camera's texture is drawn only while a RawImage on an active object shows it.
    static bool shown(const Scene& scene, const std::string& texture);
    void draw_to_texture(Scene& scene, Camera& camera);
    // The passes' second programs, asked for and taken as they are ready.
    void build_second_programs();
    // The window's cameras, by depth, into the bound framebuffer of `size` pixels, shadowed
    // by a map of `shadow_size` texels square.
    void draw_window_cameras(Scene& scene, glm::ivec2 size, int shadow_size);
    // The shadow map at `size` texels square, made again if it is not; false if it failed.
    bool sized_shadow_map(int size);

    Log* log_;
    // The frame being drawn, for the scene views the UI pass reaches.
    Scene* frame_scene_ = nullptr;
    glm::ivec2 frame_size_{1};
    GlProgramCache programs_;
    GlTextureCache textures_;
    UiAtlas atlas_;
    UiPainter painter_{atlas_};
    GlScenePass scene_pass_;
    GlSkyPass sky_pass_;
    GlShadowMap shadow_map_;
    bool shadowed_ = false;  // the shadow map holds this frame's shadows
    std::map<std::string, GlRenderTexture> targets_;
    float render_scale_ = 1.0f;
    bool software_ = false;  // the driver rasterises on the CPU
    GlScaledView scaled_;
    std::vector<std::string> rendered_;  // the camera textures shown this frame
    GlUiPass ui_pass_;
    RenderQueue queue_;
    UiDrawList ui_list_;
    std::vector<Camera*> cameras_;
    const Camera* queued_ = nullptr;  // whose view queue_ holds
    SceneLighting light_;
    std::uint64_t drawn_ = 0;
    bool drawn_valid_ = false;
    bool drawn_ui_ = false;  // the last frame drawn had the UI, not the clear alone
    FrameStats stats_;
    bool ready_ = false;
    bool ui_started_ = false;  // the UI's program is with the driver
    bool ui_built_ = false;
    bool ui_drawn_ = false;     // a frame has been drawn with the UI's program
    bool scene_drawn_ = false;  // and with the scene's
    bool shadows_failed_ = false;
    bool failed_ = false;
    bool views_ = false;  // the UI shows a scene view
    bool shown_first_ = false;
    enum class SceneState { untried, ready, failed } scene_state_ = SceneState::untried;
    std::future<std::vector<std::string>> preparing_;
};

}  // namespace engine
