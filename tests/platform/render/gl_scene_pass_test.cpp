#include "platform/render/gl_scene_pass.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../../app/hidden_window.hpp"
#include "../../app/window_test_display.hpp"
#include "platform/app/window.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_offscreen_target.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/scene/scene.hpp"
#include "same_pixels.hpp"

namespace {

// A checkered floor under boxes and cylinders of plain colours, one of them see-through,
// drawn by a pass with the textured program alone and by one that also has the untextured
// one. Exit codes of the child: 0 alike, 10 the pixels differed.
int draw_with_and_without_untextured_program() {
    const glm::ivec2 size(96, 64);
    auto window = open_hidden_window(size.x, size.y);
    if (!window) return 2;
    std::string error;
    engine::GlOffscreenTarget target;
    if (!target.create(size, error)) return 2;
    target.bind();

    engine::GameTime time;
    engine::Scene scene{time, 0};
    auto add = [&](engine::MeshShape shape, glm::vec3 at, glm::vec4 color,
                   const std::string& texture = {}) {
        engine::SceneObject& o = scene.create_object("o");
        o.transform().set_local_position(at);
        o.add_component<engine::MeshRenderer>(&engine::MeshLibrary::get(shape),
                                              engine::Material::make("M", color, texture));
    };
    add(engine::MeshShape::box, {-1.5f, 0.5f, 6.0f}, {0.9f, 0.4f, 0.1f, 1.0f});
    add(engine::MeshShape::plane, {0.0f, 0.0f, 0.0f}, glm::vec4(1.0f), "checker");
    add(engine::MeshShape::cylinder, {1.0f, 0.5f, 5.0f}, {0.1f, 0.3f, 0.9f, 0.5f});
    add(engine::MeshShape::box, {0.0f, 1.5f, 9.0f}, {0.2f, 0.8f, 0.3f, 1.0f}, "checker");
    engine::SceneObject& eye = scene.create_object("Camera");
    eye.transform().set_local_position({0.0f, 1.2f, 0.0f});
    engine::Camera& camera = eye.add_component<engine::Camera>();
    camera.aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    engine::RenderQueue queue;
    queue.collect(scene, &camera);

    engine::GlTextureCache textures(nullptr);
    const engine::SceneLighting light;
    return same_pixels::compare(size, [&](bool untextured) {
        engine::GlProgramCache programs;
        engine::GlScenePass pass;
        if (!pass.init(programs, error)) return false;
        if (untextured && (!pass.build_untextured(programs).empty() || !pass.has_untextured())) {
            return false;
        }
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.62f, 0.78f, 0.93f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        if (!pass.upload_instances(queue)) return false;
        pass.draw(queue, camera.view_projection(), camera.position(), light, textures);
        return true;
    });
}

TEST(GlScenePass, UntexturedThingsLookTheSameWithoutTheTexture) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const int rc = run_in_child(draw_with_and_without_untextured_program);
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 4) << "a scene program did not build, or nothing was in view";
    EXPECT_EQ(rc, 0) << "the untextured program drew other pixels";
}

}  // namespace
