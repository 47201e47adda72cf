#include "platform/render/gl_texture_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../app/hidden_window.hpp"
#include "../../app/window_test_display.hpp"
#include "platform/app/window.hpp"
#include "platform/base/log.hpp"
#include "platform/image/texture_library.hpp"

namespace {

// What the texture under `name` holds at its full size.
std::vector<std::uint8_t> level_zero(GLuint name, const engine::TextureImage& like) {
    // The buffer takes its size from the expected image, so the texture must have the same width
    // and height in four-byte texels.
    std::vector<std::uint8_t> texels(like.rgba.size());
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// The engine's textures and one of the test's own the size of a floor, with mipmaps to make.
const std::vector<std::string_view>& texture_ids() {
    engine::TextureLibrary::add("test_floor", [] {
        return engine::TextureImage::painted(
            256, 256, [](int x, int y) { return glm::vec4(x / 255.0f, y / 255.0f, 0.5f, 1.0f); });
    });
    return engine::TextureLibrary::ids();
}

// Exit codes of the child: 0 all held, 3 painting ahead logged, 10 + i the i-th id differed.
int paint_every_id_ahead() {
    auto window = open_hidden_window(16, 16);
    if (!window) return 2;
    engine::Log log;
    log.set_echo(false);
    engine::GlTextureCache cache(&log);
    std::vector<std::string> ids;
    for (std::string_view id : texture_ids()) ids.emplace_back(id);
    // Names nothing paints, and one twice, are left to get(), which reports them.
    std::vector<std::string> asked = ids;
    asked.insert(asked.begin() + 1, "no_such_texture");
    asked.push_back(ids.front());
    cache.paint_ahead(asked);
    if (!log.lines().empty()) return 3;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const engine::TextureImage want = *engine::TextureLibrary::generate(ids[i]);
        if (level_zero(cache.get(ids[i]), want) != want.rgba) return 10 + static_cast<int>(i);
    }
    return 0;
}

TEST(GlTextureCache, TexturesPaintedAheadAreThoseOfTheirIds) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No display for the GL context: " << why;
    const int rc = run_in_child(paint_every_id_ahead);
    ASSERT_NE(rc, 2) << "no window";
    ASSERT_NE(rc, 3) << "painting ahead logged a line";
    const auto& ids = texture_ids();
    const int i = rc - 10;
    EXPECT_EQ(rc, 0) << (i >= 0 && i < static_cast<int>(ids.size())
                             ? "\"" + std::string(ids[static_cast<std::size_t>(i)]) +
                                   "\" holds another picture"
                             : "the child failed");
}

}  // namespace
