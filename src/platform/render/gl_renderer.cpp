/*
 * A frame runs in two stages: prepare() gathers cameras, light and UI triangles without GL, then
 * draw() clears, draws the window cameras, the cameras with textures and finally the UI. render()
 * draws every time, while render_if_changed() hashes what was gathered and skips drawing when the
 * hash matches the last one drawn. The passes share queue_, which holds one camera's batches at a
 * time, so what it holds lasts only until the next collect(). Until init() has run with a current
 * context, a frame is just a clear. The framebuffer bound by the caller is the destination, so
 * steps that bind another put it back.
 */
#include "platform/render/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/background_launch.hpp"
#include "platform/base/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/directional_light.hpp"
#include "platform/render/frame_fingerprint.hpp"
#include "platform/render/gl_program_build.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/raw_image.hpp"

namespace engine {

// Does nothing while a task is pending or once the atlas is built, so init() can call it again.
// The fonts are captured by copy because the task can outlive the caller's strings. preparing_ is
// the last member declared and so the first destroyed: its destructor waits for a running task
// while atlas_ still exists.
void GlRenderer::begin_preparing(const std::string& regular_font, const std::string& bold_font) {
    if (preparing_.valid() || atlas_.built()) return;
    preparing_ = std::async(background_launch, [this, regular_font, bold_font] {
        // Errors travel back through the future, so init() logs them on its own thread.
        std::vector<std::string> errors;
        atlas_.build(regular_font, bold_font, errors);
        return errors;
    });
}

// The order lets work overlap: painting starts first, a threaded driver gets its program next, and
// only then does this thread wait for the atlas. ready_ is set last, because the other methods
// take it to mean that the atlas is no longer being written.
void GlRenderer::init() {
    begin_preparing();
    std::string_view name;
    // glGetString() can return null; the name then stays empty, matches no rasteriser and counts
    // as a graphics card.
    if (const auto* n = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) name = n;
    software_ = software_rasteriser(name);
    // Its bins of that many small triangles are about half a megabyte.
    if (name.find("llvmpipe") != std::string_view::npos) scene_pass_.set_triangles_per_wait(1500);
    // A driver that builds programs on threads of its own is handed the UI's now, to build
    // while the atlas may still be painting and the first frame goes up. Any other builds it
    // as it is asked, so it is asked once that frame is up; so is one that offers the threads
    // but compiles on this one, where the program would only hold the first frame back.
    if (GlProgramBuild::allow_parallel_compile() && !GlProgramBuild::compiles_on_caller(name)) {
        ui_pass_.start_build(programs_);
        ui_started_ = true;
    }
    // get() blocks until the painting ends and leaves the future invalid. Errors from the atlas
    // are logged but do not stop the renderer.
    if (preparing_.valid()) {
        for (const auto& e : preparing_.get()) log_->error(e);
    }
    ready_ = true;
}

// Can be called every frame: it returns at once when the program is in place, and starts the build
// if init() left it. Without `wait`, false can just mean "not yet"; failed_ tells that apart from
// a failed build.
bool GlRenderer::finish_ui_pass(bool wait) {
    if (ui_built_) return true;
    if (!ready_) return false;
    if (!ui_started_) {
        ui_pass_.start_build(programs_);
        ui_started_ = true;
    }
    if (!wait && !ui_pass_.build_done()) return false;
    std::string error;
    if (!ui_pass_.finish_build(programs_, error)) {
        log_->error("Renderer: " + error);
        failed_ = true;
        // With ready_ off, later calls of prepare() gather nothing and draw() stops after its
        // clear.
        ready_ = false;
        return false;
    }
    ui_pass_.set_atlas(atlas_);
    ui_built_ = true;
    return true;
}

bool GlRenderer::shown(const Scene& scene, const std::string& texture) {
    bool found = false;
    scene.for_each_component<RawImage>([&](const RawImage& image) {
        if (!found && image.texture == texture && image.active_and_enabled()) found = true;
    });
    return found;
}

FrameStats GlRenderer::render(Scene* scene, glm::ivec2 size, const UiOverlay& overlay) {
    prepare(scene, size, overlay);
    // This frame replaces the picture that drawn_ describes and records no fingerprint of its own,
    // so the next render_if_changed() must draw. It also counts as the first frame, so that call
    // may go straight to the UI.
    drawn_valid_ = false;
    shown_first_ = true;
    // Comes before prepare_views(), because a failure here clears ready_ and so keeps the 3D
    // programs from being built for nothing.
    finish_ui_pass(true);
    prepare_views(scene, size);
    draw(scene, size);
    return stats_;
}

bool GlRenderer::render_if_changed(Scene* scene, glm::ivec2 size, const UiOverlay& overlay,
                                   bool hold_menus) {
    prepare(scene, size, overlay);
    // On the first call shown_first_ is false and finish_ui_pass() is not even reached, so no
    // build can delay that clear.
    const bool ui = shown_first_ && finish_ui_pass(false);
    if (!ui && failed_) return false;
    // A held frame needs a valid picture that already has the UI; after invalidate() a menu is
    // drawn even with `hold_menus`.
    if (hold_menus && ui && cameras_.empty() && drawn_valid_ && drawn_ui_) return false;
    std::uint64_t now = 0;
    glm::vec3 color = sky_color;
    if (ui) {
        // Must come before the fingerprint: it sets the aspects that the view matrices depend on,
        // and drops the cameras if the 3D programs failed.
        prepare_views(scene, size);
        now = fingerprint(scene, size);
    } else {
        // While the program is being built the picture is one colour, so size and colour are its
        // whole fingerprint. Repeated calls at the same size and colour then return false instead
        // of clearing again.
        if (const std::optional<glm::vec4> b = backdrop(size)) color = glm::vec3(*b);
        FrameFingerprint f;
        f.add_value(size);
        f.add_value(color);
        now = f.value();
    }
    // The first frame with the UI is drawn whatever the clear before it looked like.
    if (drawn_valid_ && now == drawn_ && ui == drawn_ui_) return false;
    if (ui) {
        draw(scene, size);
    } else {
        clear(glm::max(size, glm::ivec2(1)), color);
    }
    shown_first_ = true;
    drawn_ = now;
    drawn_ui_ = ui;
    drawn_valid_ = true;
    return true;
}

// Resets everything that belongs to one frame before any early return, so a renderer that is not
// ready, or has no scene, leaves no cameras or triangles from the frame before.
void GlRenderer::prepare(Scene* scene, glm::ivec2 size, const UiOverlay& overlay) {
    stats_ = FrameStats{};
    queued_ = nullptr;
    cameras_.clear();
    ui_list_.clear();
    rendered_.clear();
    // The list is still empty here; the camera loop fills it before paint() runs, so that order
    // must stay.
    painter_.set_rendered_textures(&rendered_);
    views_ = false;
    if (!ready_) return;
    const glm::ivec2 s = glm::max(size, glm::ivec2(1));
    if (scene != nullptr) {
        // Kept between frames and sorted in place by depth, so a frame allocates nothing here.
        for (Camera* c : Camera::live(*scene)) {
            if (!c->active_and_enabled() || c->ui_view_only) continue;
            if (!c->target_texture.empty()) {
                if (!shown(*scene, c->target_texture)) continue;
                rendered_.push_back(c->target_texture);
            }
            // Walks back past deeper cameras only, so equal depths keep the order of live().
            // Depths 1, 0, 1 become 0, then the first 1, then the second.
            auto at = cameras_.end();
            while (at != cameras_.begin() && (*(at - 1))->depth > c->depth) --at;
            cameras_.insert(at, c);
        }

        light_ = SceneLighting{};
        // Set before the sun is looked for, so the branch without an enabled sun has only colour
        // and ambient to fill in.
        light_.direction = DirectionalLight::default_direction();
        light_.fog_color = sky_horizon;
        if (const auto* sun = scene->find_component<DirectionalLight>();
            sun != nullptr && sun->enabled()) {
            light_.direction = sun->direction();
            light_.color = sun->color * sun->intensity;
            light_.ambient = sun->ambient;
        } else {
            const DirectionalLight defaults;
            light_.color = defaults.color;
            light_.ambient = defaults.ambient;
        }

        painter_.paint(*scene, glm::vec2(s), ui_list_);
        // Under a menu's opaque backdrop the 3D view is neither drawn nor watched for change.
        if (ui_list_.covers_screen()) cameras_.clear();
        const auto commands = ui_list_.commands();
        views_ = std::any_of(commands.begin(), commands.end(),
                             [](const UiDrawList::Command& c) { return c.view != nullptr; });
    }
    // Runs last so that its triangles lie over the canvases, and runs without a scene too. views_
    // and the backdrop test above do not take it into account.
    if (overlay) overlay(painter_, ui_list_, glm::vec2(s));
    stats_.ui_triangles = static_cast<int>(ui_list_.indices().size() / 3);
}

// The 3D programs are tried once: scene_state_ leaves `untried` whatever the result, so a failure
// is logged once and not repeated each frame. The && chain stops at the first failure, whose
// reason is then in `error`.
void GlRenderer::prepare_views(Scene* scene, glm::ivec2 size) {
    if (!ready_ || scene == nullptr) return;
    // Built on the first frame that shows a camera's view, so a start-up screen or a menu
    // shows without waiting for it.
    if ((!cameras_.empty() || views_) && scene_state_ == SceneState::untried) {
        // Making the shadow map binds framebuffers; the frame's own comes back after.
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        paint_textures_ahead(*scene);
        std::string error;
        const bool ok = scene_pass_.init(programs_, error) && sky_pass_.init(programs_, error) &&
                        shadow_map_.create(error);
        scene_state_ = ok ? SceneState::ready : SceneState::failed;
        if (!ok) log_->error("Renderer: " + error);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    // After a failed build this turns every later frame into UI alone.
    if (scene_state_ != SceneState::ready) cameras_.clear();
    const glm::ivec2 s = glm::max(size, glm::ivec2(1));
    for (Camera* cam : cameras_) {
        // A window camera takes its aspect from the full window even when drawn at a lower scale,
        // since the stretch brings it back to that shape. A camera with a texture uses the
        // texture's own size.
        const glm::ivec2 v = cam->target_texture.empty() ? s : cam->target_size;
        cam->aspect = static_cast<float>(v.x) / static_cast<float>(std::max(v.y, 1));
    }
}

void GlRenderer::paint_textures_ahead(const Scene& scene) {
    std::vector<std::string> ids;
    scene.for_each_component<MeshRenderer>([&ids](const MeshRenderer& r) {
        const Material* m = r.draw_material();
        if (m != nullptr && !m->texture.empty() && r.visible()) ids.push_back(m->texture);
    });
    textures_.paint_ahead(ids);
}

// The camera's aspect must be set before this, as the matrix depends on it. queued_ records whose
// batches are left in queue_, so that draw_window_cameras() can skip a second collect.
void GlRenderer::add_view(FrameFingerprint& f, const Scene& scene, Camera& cam) {
    f.add_value(cam.view_projection());
    f.add_value(cam.position());
    queue_.collect(scene, &cam);
    queued_ = &cam;
    for (const DrawBatch& b : queue_.batches()) {
        f.add_value(b.mesh);
        f.add(b.texture);
        f.add_all(std::span<const DrawInstance>(b.instances));
    }
}

std::uint64_t GlRenderer::fingerprint(Scene* scene, glm::ivec2 size) {
    FrameFingerprint f;
    f.add_value(size);
    f.add_value(ready_);
    f.add_value(scene != nullptr);
    f.add_value(light_);
    // Makes a change through set_render_scale() cause a redraw even when nothing in the scene
    // moved.
    f.add_value(render_scale(size));
    for (Camera* cam : cameras_) add_view(f, *scene, *cam);
    f.add_all(std::span<const UiVertex>(ui_list_.vertices()));
    f.add_all(std::span<const std::uint32_t>(ui_list_.indices()));
    for (const UiDrawList::Command& c : ui_list_.commands()) {
        f.add(c.texture);
        f.add_value(c.first_index);
        f.add_value(c.index_count);
        if (c.view == nullptr || scene == nullptr) continue;
        // What draw_view() will show there.
        Camera& cam = *c.view;
        f.add_value(c.view_rect);
        f.add_value(cam.active_and_enabled());
        const glm::ivec2 at = glm::ivec2(glm::floor(c.view_rect.min));
        const glm::ivec2 view = glm::ivec2(glm::ceil(c.view_rect.max)) - at;
        if (view.x <= 0 || view.y <= 0) continue;
        // The same rectangle and aspect as in draw_view(), so the matrix hashed is the one that
        // will be drawn. add_view() also takes over queue_, which is why a window camera's batches
        // may be gone by the time it is drawn.
        cam.aspect = static_cast<float>(view.x) / static_cast<float>(view.y);
        add_view(f, *scene, cam);
    }
    return f.value();
}

// Any camera left in cameras_ rules the shortcut out, including one that draws into a texture.
std::optional<glm::vec4> GlRenderer::backdrop(glm::ivec2 size) const {
    if (!ready_ || !cameras_.empty()) return std::nullopt;
    return GlUiPass::opaque_backdrop(ui_list_, glm::vec2(glm::max(size, glm::ivec2(1))),
                                     atlas_.white());
}

// At 1600 x 900 there are 1,440,000 pixels, so the scale is 921,600 / 1,440,000 = 0.64 and the
// view is 1024 x 576. At 1920 x 1080 the quotient is about 0.44 and the floor of 0.5 applies.
float GlRenderer::auto_render_scale(glm::ivec2 size, bool software) {
    constexpr float full = 1280.0f * 720.0f;
    const float pixels = static_cast<float>(size.x) * static_cast<float>(size.y);
    if (!software || pixels <= full) return 1.0f;
    return std::max(0.5f, full / pixels);
}

bool GlRenderer::software_rasteriser(std::string_view name) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader", "swrast", "Software"}) {
        if (name.find(cpu) != std::string_view::npos) return true;
    }
    return false;
}

// Zero or less means automatic; anything else is clamped, so 2.0 gives 1.0 and 0.1 gives 0.25.
float GlRenderer::render_scale(glm::ivec2 size) const {
    if (render_scale_ <= 0.0f) return auto_render_scale(size, software_);
    return std::clamp(render_scale_, 0.25f, 1.0f);
}

// glClear() obeys the scissor box and the depth mask, so state left by an earlier pass would
// otherwise limit it to part of the window or leave the old depth in place.
void GlRenderer::clear(glm::ivec2 size, glm::vec3 color) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::draw(Scene* scene, glm::ivec2 size) {
    const glm::ivec2 s = glm::max(size, glm::ivec2(1));
    // A menu's backdrop, with nothing drawn under it, is drawn by the clear.
    const std::optional<glm::vec4> backdrop = this->backdrop(s);
    clear(s, backdrop ? glm::vec3(*backdrop) : sky_color);
    if (!ready_) return;

    shadowed_ = false;
    if (scene != nullptr) {
        // Where this frame goes (a screenshot's target, or the window): the shadow map and
        // the cameras' textures bind their own and come back to it.
        GLint window_target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window_target);
        const auto window_fb = static_cast<GLuint>(window_target);
        const float scale = render_scale(s);
        const bool any_window_camera =
            std::any_of(cameras_.begin(), cameras_.end(),
                        [](const Camera* c) { return c->target_texture.empty(); });
        // Rounded up and at least one pixel: 1921 x 1081 at 0.5 gives 961 x 541. At scale 1 it
        // equals the window, and the cameras draw straight into it.
        const glm::ivec2 small = glm::max(glm::ivec2(glm::ceil(glm::vec2(s) * scale)), 1);
        bool scaled = false;
        if (any_window_camera && small != s) {
            std::string error;
            scaled = scaled_.begin(programs_, small, error);
            if (!scaled) {
                log_->error("Renderer: " + error + "; the 3D view is drawn at full size");
                // Fixes the scale at full size, so the failing target is not tried and logged
                // again on every frame.
                render_scale_ = 1.0f;
            }
        }
        // A successful begin() has bound the smaller target, which the clear at the top of this
        // method did not touch.
        if (scaled) clear(small, sky_color);
        draw_window_cameras(*scene, scaled ? small : s);
        bool targets = false;
        // Comes after the window cameras because these views reuse the shadow map made there, and
        // the depth and culling state set there.
        for (Camera* cam : cameras_) {
            if (cam->target_texture.empty()) continue;
            draw_to_texture(*scene, *cam);
            targets = true;
        }
        if (targets || scaled) {
            glBindFramebuffer(GL_FRAMEBUFFER, window_fb);
            glViewport(0, 0, s.x, s.y);
        }
        // Stretched over the window, under the UI.
        if (scaled) stats_.draw_calls += scaled_.draw(s);
    }
    // Set only around the UI pass, which calls back into draw_view(). Clearing it afterwards keeps
    // no pointer to a scene that may be gone by the next frame.
    frame_scene_ = scene;
    frame_size_ = s;
    stats_.draw_calls +=
        ui_pass_.draw(ui_list_, glm::vec2(s), textures_, this, backdrop.has_value());
    frame_scene_ = nullptr;
}

void GlRenderer::draw_window_cameras(Scene& scene, glm::ivec2 size) {
    // The shadow map binds its own target; this one comes back after it.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    bool first = true;
    for (Camera* cam : cameras_) {
        if (!cam->target_texture.empty()) continue;
        // The fingerprint collected the cameras in this order; only a lone camera's
        // queue is still there to reuse.
        if (queued_ != cam || cameras_.size() > 1) queue_.collect(scene, cam);
        const bool any = scene_pass_.upload_instances(queue_);
        // One shadow pass a frame, aimed where the first camera looks.
        if (any && !shadowed_ && cam->shadows) {
            shadowed_ = true;
            glm::vec3 ahead = cam->object().transform().forward();
            ahead.y = 0.0f;
            // Looking straight up or down leaves almost no horizontal direction; normalising that
            // would divide by about zero, so the focus stays near the camera. Otherwise it lies 30
            // * 0.6 = 18 metres ahead, putting most of the shadowed ground in front of the camera.
            if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead);
            glm::vec3 focus = cam->position() + ahead * shadow_reach * 0.6f;
            focus.y = 0.0f;
            shadow_map_.aim(focus, light_.direction, shadow_reach);
            shadow_map_.begin();
            stats_.draw_calls +=
                scene_pass_.draw_depth(queue_, shadow_map_.light_view_projection());
            shadow_map_.end();
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            glViewport(0, 0, size.x, size.y);
        }
        // Later cameras draw over the picture so far: only depth is cleared, so nearer things from
        // an earlier camera cannot hide theirs. The first camera relies on the clear made before
        // this method.
        if (!first) glClear(GL_DEPTH_BUFFER_BIT);
        if (any) {
            stats_.draw_calls +=
                scene_pass_.draw(queue_, cam->view_projection(), cam->position(), light_, textures_,
                                 shadowed_ && cam->shadows ? &shadow_map_ : nullptr);
        }
        if (first) {
            stats_.draw_calls +=
                sky_pass_.draw(cam->view_projection(), light_.fog_color, sky_zenith);
        }
        first = false;
        stats_.instances += static_cast<int>(queue_.drawn());
        stats_.culled += static_cast<int>(queue_.culled());
    }
}

void GlRenderer::draw_to_texture(Scene& scene, Camera& cam) {
    // The first use of a name adds an empty target of size 0. The wanted size is at least 1 x 1,
    // so the test below creates it then, and again whenever the camera's size changes.
    GlRenderTexture& target = targets_[cam.target_texture];
    const glm::ivec2 size = glm::max(cam.target_size, glm::ivec2(1));
    if (target.size() != size) {
        std::string error;
        if (!target.create(size, error)) {
            log_->error("Renderer: " + error);
            cam.target_texture.clear();
            return;
        }
        // Repeated after each create(), so that the name leads to the texture now in use.
        textures_.borrow(cam.target_texture, target.texture());
    }
    target.bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    queue_.collect(scene, &cam);
    if (scene_pass_.upload_instances(queue_)) {
        stats_.draw_calls +=
            scene_pass_.draw(queue_, cam.view_projection(), cam.position(), light_, textures_,
                             cam.shadows && shadowed_ ? &shadow_map_ : nullptr);
    }
    stats_.draw_calls += sky_pass_.draw(cam.view_projection(), light_.fog_color, sky_zenith);
    stats_.instances += static_cast<int>(queue_.drawn());
    stats_.culled += static_cast<int>(queue_.culled());
}

void GlRenderer::draw_view(Camera& cam, const UiRect& rect) {
    if (frame_scene_ == nullptr || scene_state_ != SceneState::ready) return;
    if (!cam.active_and_enabled()) return;
    // Rounds outwards so that partly covered pixels are included: from 10.3 to 50.2 becomes a
    // start of 10 and a width of 51 - 10 = 41.
    const glm::ivec2 at = glm::ivec2(glm::floor(rect.min));
    const glm::ivec2 size = glm::ivec2(glm::ceil(rect.max)) - at;
    if (size.x <= 0 || size.y <= 0) return;
    glViewport(at.x, at.y, size.x, size.y);
    // The viewport does not limit glClear(); without the scissor box the clear below would wipe
    // the UI already drawn around the view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(at.x, at.y, size.x, size.y);
    glDepthMask(GL_TRUE);
    // The UI blends; opaque scene pixels need not read what is under them. The UI pass turns
    // it on again after the view.
    glDisable(GL_BLEND);
    glClearColor(sky_color.r, sky_color.g, sky_color.b, 1.0f);
    // Without a sky the colour stays, so the UI under the view shows around its meshes.
    glClear(cam.draws_sky ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    cam.aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    queue_.collect(*frame_scene_, &cam);
    if (scene_pass_.upload_instances(queue_)) {
        stats_.draw_calls +=
            scene_pass_.draw(queue_, cam.view_projection(), cam.position(), light_, textures_);
    }
    if (cam.draws_sky) {
        stats_.draw_calls += sky_pass_.draw(cam.view_projection(), light_.fog_color, sky_zenith);
    }
    // The UI pass goes on with the rest of its list after this call, so it needs the whole window
    // back.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame_size_.x, frame_size_.y);
}

TextureImage GlRenderer::read_pixels(glm::ivec2 size) const {
    TextureImage img(size.x, size.y);
    if (img.empty()) return img;
    std::vector<std::uint8_t> rows(img.rgba.size());
    // Rows are packed without padding, which the stride of width * 4 bytes below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom row up.
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    // With three rows, output row 0 comes from row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(&rows[static_cast<std::size_t>(size.y - 1 - y) * stride], stride,
                    &img.rgba[static_cast<std::size_t>(y) * stride]);
    }
    // Alpha is every fourth byte, starting at index 3. Whatever drawing left there is replaced, so
    // the image is fully opaque.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine
