/*
 * Draws one scene through a scene pass several times, with a different limit on triangles per wait
 * each time, and demands the same bytes from each picture. The drawing runs in a child process,
 * which needs a window and a GL context, and its exit code is the only result the test sees. A
 * single pass, queue and shadow map serve all the frames, so state left over from one frame would
 * show up in a later one as well.
 */
#include "platform/render/gl_scene_pass.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "../../app/hidden_window.hpp"
#include "../../app/window_test_display.hpp"
#include "platform/render/gl_offscreen_target.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"

namespace {

constexpr glm::ivec2 size{96, 64};
// Triangles a pass draws before it waits; 0 draws every batch whole. A box is 12, so these
// cut the batches in slices of one instance, of some and of all.
constexpr std::size_t slices[] = {1, 13, 50, 100000};

// Boxes and cylinders in a row, each in its own colour, drawn with their shadows: whole, then
// in slices. Exit codes of the child: 0 alike, 3 nothing drawn, 10 + i slices[i] differed.
int draw_in_slices() {
    auto window = open_hidden_window(size.x, size.y);
    if (!window) return 2;
    std::string error;
    engine::GlOffscreenTarget target;
    if (!target.create(size, error)) return 2;
    engine::GameTime time;
    engine::Scene scene{time, 0};
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject& o = scene.create_object("o");
        o.transform().set_local_position({-10.0f + 0.5f * i, 0.0f, -0.7f * (i % 5)});
        // Red repeats every 7 objects while green climbs from 0.2 to 0.98, so neighbours differ
        // and an instance drawn with another's data changes the pixels.
        const glm::vec4 color(static_cast<float>(i % 7) / 7.0f, 0.2f + 0.02f * i, 0.5f, 1.0f);
        o.add_component<engine::MeshRenderer>(
            &engine::MeshLibrary::get(i % 2 == 0 ? engine::MeshShape::box
                                                 : engine::MeshShape::cylinder),
            engine::Material::make("o", color));
    }
    engine::RenderQueue queue;
    queue.collect(scene, nullptr);
    engine::GlProgramCache programs;
    engine::GlScenePass pass;
    engine::GlShadowMap shadows;
    if (!pass.init(programs, error) || !shadows.create(error)) return 4;
    engine::GlTextureCache textures(nullptr);
    const glm::vec3 eye{0.0f, 6.0f, 12.0f};
    const glm::mat4 view_projection =
        glm::perspective(glm::radians(60.0f), 1.5f, 0.1f, 100.0f) *
        glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const engine::SceneLighting light;
    // Renders one complete frame and returns its RGBA bytes. The limit is set before the depth
    // pass, so both the shadows and the picture are drawn under it.
    auto frame = [&](std::size_t per_wait) {
        pass.set_triangles_per_wait(per_wait);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // Instances go up once, ahead of both draws that take this queue.
        pass.upload_instances(queue);
        shadows.aim(glm::vec3(0.0f), light.direction, 15.0f);
        shadows.begin();
        pass.draw_depth(queue, shadows.light_view_projection());
        shadows.end();
        // The shadow map was the place drawn to until here, so the target must be bound again
        // before the viewport, the clear and the read.
        target.bind();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.6f, 0.75f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass.draw(queue, view_projection, eye, light, textures, &shadows);
        std::vector<std::uint8_t> px(static_cast<std::size_t>(size.x) * size.y * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const std::vector<std::uint8_t> whole = frame(0);
    std::size_t drawn = 0;
    for (std::size_t k = 0; k < whole.size(); k += 4) {
        // The first pixel read is the bottom left corner, taken as background; pixels that differ
        // from it in red, green or blue count as drawn.
        if (whole[k] != whole[0] || whole[k + 1] != whole[1] || whole[k + 2] != whole[2]) ++drawn;
    }
    // At least a twentieth of the picture must be drawn, 307 of 6144 pixels; otherwise two blank
    // frames would pass as alike.
    if (drawn < whole.size() / 4 / 20) return 3;
    for (std::size_t i = 0; i < std::size(slices); ++i) {
        if (frame(slices[i]) != whole) return 10 + static_cast<int>(i);
    }
    return 0;
}

TEST(GlScenePass, DrawsTheSamePictureInSlicesAsWhole) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const int rc = run_in_child(draw_in_slices);
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 4) << "the scene's programs or the shadow map did not build";
    ASSERT_NE(rc, 3) << "the row of boxes was not drawn";
    // Guards the index into slices: 12 names slices[2], 50 triangles, while a code outside 10 to
    // 13 is reported as it is.
    const bool sliced = rc >= 10 && rc < 10 + static_cast<int>(std::size(slices));
    EXPECT_EQ(rc, 0) << (sliced ? "slices of " + std::to_string(slices[rc - 10]) +
                                      " triangles came out otherwise"
                                : "the child ended with " + std::to_string(rc));
}

}  // namespace
