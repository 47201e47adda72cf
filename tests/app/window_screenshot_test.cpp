#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "app/window_loop.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"
#include "window_test_display.hpp"
#include "window_test_scene.hpp"

namespace {

struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    glm::vec3 at(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Share of the pixels in a box (rows from the top) for which `pred` holds.
    template <class F>
    float share(int x0, int y0, int x1, int y1, F pred) const {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++total) hits += pred(at(x, y)) ? 1 : 0;
        }
        return total > 0 ? static_cast<float>(hits) / total : 0.0f;
    }
};

Png read_png(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (data == nullptr) return png;
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
    return png;
}

class WindowScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!WindowTestDisplay::ensure(why)) GTEST_SKIP() << "No screenshot: " << why;
        dir_ = std::filesystem::path(::testing::TempDir()) / "conedrive_screens";
        std::filesystem::create_directories(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(WindowScreenshot, DrawsTheCourseTheCarAndTheHud) {
    const std::string out = (dir_ / "course.png").string();
    std::filesystem::remove(out);
    const int rc = run_in_child([&out] {
        engine::Application app(1, false);
        app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 120); });
        app.load_scene(0);
        app.run_headless_frames(1);
        return take_screenshot(app, out, 640, 360);
    });
    ASSERT_EQ(rc, 0) << "the screenshot run failed; its log is above";

    const Png png = read_png(out);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 360);
    auto sky = [](glm::vec3 c) { return c.b > 0.8f && c.r > 0.5f && c.r < 0.75f; };
    auto orange = [](glm::vec3 c) { return c.r > 0.5f && c.g > 0.15f && c.g < 0.6f && c.b < 0.2f; };
    auto grey = [](glm::vec3 c) {
        return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f && c.r < 0.5f;
    };
    auto white = [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    // Sky above the horizon, asphalt below, cones on it, the car in the middle.
    EXPECT_GT(png.share(0, 40, 100, 80, sky), 0.8f);
    EXPECT_GT(png.share(0, 300, 640, 360, grey), 0.3f);
    EXPECT_GT(png.share(0, 150, 640, 360, orange), 0.001f);
    auto blue_paint = [](glm::vec3 c) { return c.b > 0.45f && c.r < 0.35f && c.b > c.g + 0.15f; };
    EXPECT_GT(png.share(240, 180, 400, 330, blue_paint), 0.03f);
    // The level label: white letters on the dark bar.
    EXPECT_GT(png.share(220, 5, 420, 40, white), 0.05f);
    EXPECT_GT(png.share(220, 5, 420, 40, [](glm::vec3 c) { return c.r < 0.2f; }), 0.3f);
}

TEST_F(WindowScreenshot, ARewardedVideoCoversTheGameWithItsCountdown) {
    const std::string out = (dir_ / "rewarded.png").string();
    std::filesystem::remove(out);
    const int rc = run_in_child([&out] {
        engine::Application app(1, false);
        app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 10); });
        app.set_ads(
            std::make_unique<engine::SimulatedAdService>(app, engine::AdConfig::defaults()));
        app.load_scene(0);
        app.run_headless_frames(1);
        app.ads()->load_rewarded_video(3);
        app.ads()->show_rewarded_video(3);
        app.run_headless_frames(60);  // a second into the countdown
        return take_screenshot(app, out, 640, 360);
    });
    ASSERT_EQ(rc, 0);
    const Png png = read_png(out);
    ASSERT_EQ(png.width, 640);
    auto near_black = [](glm::vec3 c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.15f; };
    auto card = [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    auto blue = [](glm::vec3 c) { return c.b > 0.7f && c.r < 0.3f; };
    // Dark all round the card, no sky left; the card in the middle with the blue video mark.
    EXPECT_GT(png.share(0, 0, 80, 360, near_black), 0.9f);
    EXPECT_GT(png.share(200, 120, 440, 240, card), 0.5f);
    EXPECT_GT(png.share(270, 80, 370, 180, blue), 0.1f);
}

TEST_F(WindowScreenshot, AFileThatCannotBeWrittenIsOneErrorLine) {
    const std::string out = (dir_ / "missing_folder" / "x.png").string();
    // The child reports 0 when the failure was the one error line naming the file.
    const int rc = run_in_child([&out] {
        engine::Application app(1, false);
        app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 3); });
        app.load_scene(0);
        app.run_headless_frames(1);
        if (take_screenshot(app, out, 64, 64) == 0) return 1;
        const auto& lines = app.log().lines();
        if (lines.empty() || lines.back().level != engine::LogLevel::error) return 2;
        return lines.back().text.find(out) != std::string::npos ? 0 : 3;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
