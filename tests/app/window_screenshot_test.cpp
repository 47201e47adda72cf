/*
 * Judges screenshots by the share of pixels of a given colour inside fixed boxes, with no stored
 * pictures to compare against. The first tests build a scene in a child process and call
 * take_screenshot there; the later ones start the game binary through the shell, mostly with a
 * script, and load the shot it leaves in a temporary folder. The shot's size is asserted before
 * sampling, because box positions belong to one window size. GameScreenshots runs from three
 * lists: wide, small 4:3 and upright windows. The last test follows a moving panel across three
 * shots.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <stb_image.h>

#include "app/window_loop.hpp"
#include "platform/ads/simulated_ad_service.hpp"
#include "platform/app/application.hpp"
#include "window_test_display.hpp"
#include "window_test_scene.hpp"

namespace {

// A decoded picture with its top row first. The sampling methods do no bounds checks, so a box has
// to lie inside width and height.
struct Png {
    int width = 0;
    int height = 0;
    // Four bytes a pixel, row after row with no padding. Stays empty when the file could not be
    // loaded.
    std::vector<unsigned char> rgba;

    // The byte index is (y * width + x) * 4: in a picture 640 wide, pixel (2, 1) starts at byte
    // 2568. The multiplication is done in size_t. Alpha is dropped and the three colours are
    // scaled from 0..255 to 0..1, the range the colour predicates work in.
    glm::vec3 at(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Share of the pixels in a box (rows from the top) for which `pred` holds.
    template <class F>
    float share(int x0, int y0, int x1, int y1, F pred) const {
        int hits = 0, total = 0;
        // The box is half open: x1 and y1 are the first column and row outside it, so 0..640
        // covers the whole of a 640-wide picture.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++total) hits += pred(at(x, y)) ? 1 : 0;
        }
        // An empty box gives 0 instead of a division by zero. That fails a check for "more than"
        // but passes one for "none" or "less than".
        return total > 0 ? static_cast<float>(hits) / total : 0.0f;
    }
};

// Loads the file as RGBA and copies it into a vector, so the stb buffer can be freed here and the
// caller owns nothing by hand. On failure rgba is empty, which is why the tests assert the
// picture's size before they look at any pixel.
Png read_png(const std::string& path) {
    Png png;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, which the indexing in at()
    // relies on. The file's own channel count lands in channels and is not needed.
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (data == nullptr) return png;
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
    return png;
}

// Gives each of its tests a display and a temporary folder of its own. A fatal failure in SetUp
// makes GoogleTest skip the test body, so the tests may count on both being there.
class WindowScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!WindowTestDisplay::ensure(why)) FAIL() << "No screenshot: " << why;
        dir_ = unique_temp_dir("conedrive_screens");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        // TearDown runs even after SetUp has failed, and then dir_ may never have been set; the
        // guard keeps remove_all from being given an empty path.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(WindowScreenshot, DrawsTheCourseTheCarAndTheHud) {
    const std::string out = (dir_ / "course.png").string();
    // With no file at the path beforehand, the picture read below can only come from this run.
    std::filesystem::remove(out);
    // The application lives wholly inside the child, whose result is the return value of
    // take_screenshot. The picture comes back to the parent through the file, not through memory.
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
    // The upper bound on red keeps white out: white has red 1.0, while this sky has to stay under
    // 0.75.
    auto sky = [](glm::vec3 c) { return c.b > 0.8f && c.r > 0.5f && c.r < 0.75f; };
    auto orange = [](glm::vec3 c) { return c.r > 0.5f && c.g > 0.15f && c.g < 0.6f && c.b < 0.2f; };
    // Grey means channels that nearly agree, so only the differences are tested; the cap on red
    // leaves pale greys and white markings out.
    auto grey = [](glm::vec3 c) {
        return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f && c.r < 0.5f;
    };
    auto white = [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    // Sky above the horizon, asphalt below, cones on it, the car in the middle.
    EXPECT_GT(png.share(0, 40, 100, 80, sky), 0.8f);
    EXPECT_GT(png.share(0, 300, 640, 360, grey), 0.3f);
    // A small floor for small things: the box has 640 * 210 = 134400 pixels, so 135 orange ones
    // are enough.
    EXPECT_GT(png.share(0, 150, 640, 360, orange), 0.001f);
    auto blue_paint = [](glm::vec3 c) { return c.b > 0.45f && c.r < 0.35f && c.b > c.g + 0.15f; };
    // The box is 160 by 150 around the middle of the picture, and 3% of it is 720 pixels. Asking
    // for blue to lead green by 0.15 keeps the paler blue of the sky from counting as paint.
    EXPECT_GT(png.share(240, 180, 400, 330, blue_paint), 0.03f);
    // The level label: white letters on the dark bar.
    EXPECT_GT(png.share(220, 5, 420, 40, white), 0.05f);
    // Taken over the same box as the white letters: the two checks together need both the letters
    // and the dark bar behind them, so a blank white or blank dark strip fails one of them.
    EXPECT_GT(png.share(220, 5, 420, 40, [](glm::vec3 c) { return c.r < 0.2f; }), 0.3f);
}

TEST_F(WindowScreenshot, ARewardedVideoCoversTheGameWithItsCountdown) {
    const std::string out = (dir_ / "rewarded.png").string();
    std::filesystem::remove(out);
    const int rc = run_in_child([&out] {
        engine::Application app(1, false);
        app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 10); });
        // The simulated service is handed to the application before the scene is loaded, and the
        // calls below reach it through app.ads().
        app.set_ads(
            std::make_unique<engine::SimulatedAdService>(app, engine::AdConfig::defaults()));
        app.load_scene(0);
        app.run_headless_frames(1);
        // The load comes before the show, and both are given the same number, 3, so that the video
        // shown is the one loaded.
        app.ads()->load_rewarded_video(3);
        app.ads()->show_rewarded_video(3);
        app.run_headless_frames(60);  // a second into the countdown
        return take_screenshot(app, out, 640, 360);
    });
    ASSERT_EQ(rc, 0);
    const Png png = read_png(out);
    ASSERT_EQ(png.width, 640);
    // Blue is allowed a little more than red and green, so a dark tint with a touch of blue still
    // counts as near black.
    auto near_black = [](glm::vec3 c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.15f; };
    auto card = [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    auto blue = [](glm::vec3 c) { return c.b > 0.7f && c.r < 0.3f; };
    // Dark all round the card, no sky left; the card in the middle with the blue video mark.
    EXPECT_GT(png.share(0, 0, 80, 360, near_black), 0.9f);
    // Half of the box is enough, since other things are drawn on the card: more than 14400 of its
    // 28800 pixels must be near white.
    EXPECT_GT(png.share(200, 120, 440, 240, card), 0.5f);
    EXPECT_GT(png.share(270, 80, 370, 180, blue), 0.1f);
}

TEST_F(WindowScreenshot, AFileThatCannotBeWrittenIsOneErrorLine) {
    // Nothing creates missing_folder, so the file has no folder to go into and the write has to
    // fail.
    const std::string out = (dir_ / "missing_folder" / "x.png").string();
    // The child reports 0 when the failure was the one error line naming the file.
    const int rc = run_in_child([&out] {
        engine::Application app(1, false);
        app.register_scene(0, [](engine::Scene& s) { window_test_scene::build(s, 3); });
        app.load_scene(0);
        app.run_headless_frames(1);
        // The codes tell the failures apart: 1 means the screenshot claimed success, 2 that the
        // log is empty or does not end in an error, 3 that the error leaves out the path.
        if (take_screenshot(app, out, 64, 64) == 0) return 1;
        const auto& lines = app.log().lines();
        if (lines.empty() || lines.back().level != engine::LogLevel::error) return 2;
        // The whole path is searched for, so a message with just the file name "x.png" would give
        // 3.
        return lines.back().text.find(out) != std::string::npos ? 0 : 3;
    });
    EXPECT_EQ(rc, 0);
    // The parent looks for itself: a run that reported the error must not have left a file behind
    // either.
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace

namespace {

// The floor on green parts orange from deep red, and the cap on blue parts it from white. These
// shared predicates have their own limits and are not the same as the lambdas of like name inside
// the tests.
bool orange(glm::vec3 c) {
    return c.r > 0.8f && c.g > 0.35f && c.g < 0.7f && c.b < 0.3f;
}
bool green(glm::vec3 c) {
    return c.g > 0.55f && c.r < 0.4f && c.b < 0.5f;
}
// Needs strong blue with little red, so the sky's lighter blue, which carries more red, is less
// likely to be taken for a button.
bool blue(glm::vec3 c) {
    return c.b > 0.7f && c.r < 0.4f;
}
bool red(glm::vec3 c) {
    return c.r > 0.75f && c.g < 0.4f && c.b < 0.4f;
}
bool white(glm::vec3 c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
// Blue must lead green as well as pass its own floor: (0.2, 0.4, 0.6) counts, since 0.6 is above
// 0.55, but (0.3, 0.6, 0.7) does not, since 0.7 is below 0.75.
bool paint(glm::vec3 c) {
    return c.b > 0.45f && c.r < 0.35f && c.b > c.g + 0.15f;
}
// Lit or in shade.
bool car_blue(glm::vec3 c) {
    // The blue floor is low enough for shaded bodywork: (0.05, 0.12, 0.3) counts here though
    // paint() would refuse it. The tight cap on red makes up for that.
    return c.r < 0.2f && c.b > 0.25f && c.b > c.g + 0.1f;
}
// Reaches further into dark orange than orange() does: green may go down to 0.2 and red to 0.7,
// for cones that are lit by the scene and not drawn flat like a button.
bool cone(glm::vec3 c) {
    return c.r > 0.7f && c.g > 0.2f && c.g < 0.6f && c.b < 0.25f;
}
// Works by blue's lead over red, so white and grey never count however bright they are. A strong
// blue such as a button's does count, so the box has to be placed where nothing of the kind is
// drawn.
bool sky(glm::vec3 c) {
    return c.b > 0.6f && c.b > c.r + 0.15f;
}
// Whatever the level's floor, lit: not the sky, not the dark of a missing picture.
bool ground(glm::vec3 c) {
    return !sky(c) && c.r + c.g + c.b > 0.3f;
}
// Mean of the three channels over the box, 0 for black and 1 for white. Being a mean, it can be
// compared between boxes of different sizes. The box must have an area, as the sum is divided by
// its pixel count.
float brightness(const Png& png, int x0, int y0, int x1, int y1) {
    float sum = 0.0f;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) sum += glm::dot(png.at(x, y), glm::vec3(1.0f / 3.0f));
    }
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

// The game drawn at a size other than the default, as a player's window may be.
TEST(GameScreenshotSize, DrawsAtTheSizeAsked) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No screenshot: " << why;
    const std::filesystem::path dir = unique_temp_dir("conedrive_game_sized");
    const auto out = dir / "shot.png";
    const std::string script = std::string(CONEDRIVE_TEST_DIR) + "/screenshots/driving.scn";
    // The shell sets the two variables for this one run: no leak check at exit to upset the exit
    // status, and OpenAL Soft's null output so no sound device is needed. Quotes keep paths with
    // spaces whole, though a path holding a single quote would end them early. The data folder is
    // inside the test's own, so the game starts without saved data from elsewhere.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '" + std::string(CONEDRIVE_BINARY) +
        "' --screenshot '" + out.string() + "' --size 800x600 --script '" + script +
        "' --data-dir '" + (dir / "data").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    // Zero means the shell ran and the game exited with 0. Anything else stops the test here,
    // before the picture is read.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log");
    const Png png = read_png(out.string());
    ASSERT_EQ(png.width, 800);
    ASSERT_EQ(png.height, 600);
    auto sky = [](glm::vec3 c) { return c.b > 0.75f && c.b > c.r; };
    EXPECT_GT(png.share(470, 65, 600, 100, sky), 0.8f) << "the sky beside the dashboard";
    // Reached only when no fatal assertion has failed; after one, the folder stays with the log
    // that the message points to.
    std::filesystem::remove_all(dir);
}

// One screen of the real game, reached by a script in tests/screenshots, and what a player
// must see on it (boxes in pixels of the shot, rows from the top).
struct GameScreen {
    // Used three ways: as the script's file name, in the temporary folder's name and as the test's
    // name. It therefore has to be made of letters, digits and underscores, and be unique within
    // one list.
    const char* name;
    // Uses EXPECT and not ASSERT, so one wrong button does not hide what is wrong with the rest of
    // the screen.
    std::function<void(const Png&)> check;
    // Entries that leave it out get the wide window. The same name may appear in another list with
    // another size, and then runs the same script with different boxes.
    glm::ivec2 size{1280, 720};
};

class GameScreenshots : public ::testing::TestWithParam<GameScreen> {};

// The game run on `script` in a window, its last frame saved as dir/shot.png.
int shoot_game(const std::string& script, const std::filesystem::path& dir,
               glm::ivec2 size = {1280, 720}) {
    // Expects dir to exist already, because the shell opens the log in it before the game starts.
    // Returns the raw status of std::system, with 0 for success.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '" + std::string(CONEDRIVE_BINARY) +
        "' --screenshot '" + (dir / "shot.png").string() + "' --size " + std::to_string(size.x) +
        "x" + std::to_string(size.y) + " --script '" + script + "' --data-dir '" +
        (dir / "data").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST_P(GameScreenshots, ShowWhatThePlayerShouldSee) {
    std::string why;
    if (!WindowTestDisplay::ensure(why)) FAIL() << "No screenshot: " << why;
    const GameScreen& screen = GetParam();
    const std::filesystem::path dir = unique_temp_dir("conedrive_game_" + std::string(screen.name));
    ASSERT_FALSE(dir.empty());
    const std::string script =
        std::string(CONEDRIVE_TEST_DIR) + "/screenshots/" + screen.name + ".scn";
    ASSERT_EQ(shoot_game(script, dir, screen.size), 0) << "see " << (dir / "log");
    const Png png = read_png((dir / "shot.png").string());
    // Both sides are asserted before the check runs: its boxes are fixed for this size, and in a
    // smaller picture they would index past the end of the pixels.
    ASSERT_EQ(png.width, screen.size.x);
    ASSERT_EQ(png.height, screen.size.y);
    screen.check(png);
    // Also runs after a failed EXPECT in the check, so a folder is left for reading only when one
    // of the assertions above stopped the test.
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Game, GameScreenshots,
    ::testing::Values(
        GameScreen{"main_menu",
                   [](const Png& p) {
                       // The share leaves room for the label over the paint: of the box's 320 * 90
                       // = 28800 pixels, more than 17280 must be orange.
                       EXPECT_GT(p.share(480, 340, 800, 430, orange), 0.6f) << "the Play button";
                       EXPECT_GT(p.share(25, 25, 120, 80, red), 0.6f) << "Quit, uncovered";
                       EXPECT_GT(p.share(470, 170, 810, 320, car_blue), 0.1f)
                           << "the car in use on its stand, between the title and Play";
                   }},
        GameScreen{"first_start",
                   [](const Png& p) {
                       // The tutorial in front, the menu dimmed under it.
                       EXPECT_GT(p.share(540, 385, 740, 440, orange), 0.6f)
                           << "the tutorial's Play";
                       EXPECT_GT(p.share(500, 225, 780, 255, white), 0.1f) << "How to drive";
                       // The same box that must be over 0.6 red on the main menu. Here not one
                       // pixel may pass, so the dimming has to bring red below 0.75 all over it.
                       // Comparing with exactly 0 works because no hits divide to exactly 0.
                       EXPECT_EQ(p.share(25, 25, 120, 80, red), 0.0f) << "Quit, dimmed";
                   }},
        GameScreen{"level_selection",
                   [](const Png& p) {
                       // Open level buttons look lighter than locked ones.
                       EXPECT_GT(brightness(p, 150, 140, 230, 185),
                                 brightness(p, 1050, 140, 1130, 185) + 0.08f);
                       EXPECT_GT(p.share(30, 25, 145, 80, blue), 0.6f) << "the Back button";
                       EXPECT_GT(p.share(502, 186, 522, 208, white), 0.3f) << "a padlock on 4";
                       // Two boxes of the same shot are compared, with a margin of 0.15, so the
                       // check is about the difference between the buttons and not about their
                       // exact shades.
                       EXPECT_GT(brightness(p, 175, 160, 205, 195),
                                 brightness(p, 475, 160, 500, 182) + 0.15f)
                           << "the locked 4 dimmer than the open 1";
                       EXPECT_EQ(p.share(140, 655, 1140, 715, white), 0.0f)
                           << "nothing of the rows below the viewport";
                   }},
        GameScreen{"driving",
                   [](const Png& p) {
                       // Right of the dashboard, which stands at the top's middle.
                       EXPECT_GT(p.share(760, 20, 1000, 100, sky), 0.8f) << "the sky";
                       EXPECT_GT(p.share(1110, 510, 1225, 690, green), 0.6f) << "the gas pedal";
                       EXPECT_GT(p.share(580, 470, 700, 500, paint), 0.5f) << "the car, low";
                       // Cones are small at this distance, so 1% is asked for: 480 of the 400 *
                       // 120 pixels.
                       EXPECT_GT(p.share(440, 300, 840, 420, cone), 0.01f)
                           << "the cones ahead, above the car";
                       EXPECT_GT(p.share(0, 520, 30, 560, ground), 0.8f)
                           << "the ground, up to a horizon";
                       // The sun is ahead and to the left, so the car's shadow falls back over
                       // the strip of ground just under its tail: far darker than the same
                       // rows of ground to its left (about 0.12 against 0.31; 0.33 without a
                       // shadow).
                       EXPECT_LT(brightness(p, 585, 519, 695, 527),
                                 0.6f * brightness(p, 430, 519, 540, 527))
                           << "the car's shadow under its tail";
                   }},
        GameScreen{"reverse_mirror",
                   [](const Png& p) {
                       // The mirror's upper part is sky and its lower part ground: a real
                       // view behind the car, not the dark box of a missing picture.
                       EXPECT_GT(p.share(680, 232, 975, 250, sky), 0.6f) << "the mirror's sky";
                       // ground() refuses both sky and near black, so an empty mirror fails here,
                       // and so does one that shows its picture upside down.
                       EXPECT_GT(p.share(680, 300, 975, 350, ground), 0.6f) << "the ground behind";
                   }},
        GameScreen{"reversing",
                   [](const Png& p) {
                       EXPECT_GT(p.share(760, 20, 1000, 100, sky), 0.8f) << "the sky";
                       // Swung round in front of the car: its bonnet and windscreen, nearer
                       // and bigger than the tail seen in drive.
                       EXPECT_GT(p.share(555, 520, 725, 565, car_blue), 0.3f) << "the car's nose";
                   }},
        GameScreen{"failure_panel",
                   [](const Png& p) {
                       EXPECT_GT(p.share(365, 475, 515, 540, blue), 0.6f) << "Home";
                       EXPECT_GT(p.share(565, 475, 715, 540, orange), 0.6f) << "Restart";
                       // The success panel has its orange Next in this very box, so a script that
                       // ended on the wrong panel is caught by the colour.
                       EXPECT_GT(p.share(765, 475, 915, 540, green), 0.6f) << "Skip";
                   }},
        GameScreen{"pause_panel",
                   [](const Png& p) {
                       EXPECT_GT(p.share(520, 290, 760, 350, orange), 0.6f) << "Resume";
                       EXPECT_GT(p.share(395, 407, 590, 460, blue), 0.6f) << "Restart";
                       EXPECT_GT(p.share(690, 407, 885, 460, blue), 0.6f) << "Home";
                   }},
        GameScreen{"rewarded_video",
                   [](const Png& p) {
                       EXPECT_GT(brightness(p, 260, 150, 1000, 220), 0.9f)
                           << "the video's card over the game";
                       EXPECT_GT(brightness(p, 1190, 30, 1250, 90), 0.6f) << "its close button";
                       // An average and not a share, because what lies under the dimming may be of
                       // any colour; it just has to be dark.
                       EXPECT_LT(brightness(p, 20, 620, 180, 700), 0.1f)
                           << "the game dimmed under it";
                   }},
        GameScreen{"consent",
                   [](const Png& p) {
                       EXPECT_GT(p.share(690, 510, 920, 570, orange), 0.6f) << "Accept";
                       EXPECT_GT(p.share(350, 510, 600, 570, blue), 0.6f) << "Privacy policy";
                   }},
        GameScreen{"consent_no_policy",
                   [](const Png& p) {
                       EXPECT_GT(p.share(540, 510, 740, 570, orange), 0.6f) << "Accept, centred";
                       // These pixels are part of the box where the consent screen with a policy
                       // must show its blue button, so the two screens check opposite things at
                       // one place.
                       EXPECT_LT(p.share(350, 510, 500, 570, blue), 0.05f) << "no policy button";
                   }},
        GameScreen{"options_panel",
                   [](const Png& p) {
                       // Chosen choices are filled and ticked; the others are not blue.
                       EXPECT_GT(p.share(300, 104, 490, 168, blue), 0.5f) << "the buttons mode";
                       // The box is 18 by 18, so the tick needs 65 white pixels of 324.
                       EXPECT_GT(p.share(268, 128, 286, 146, white), 0.2f) << "its tick";
                       EXPECT_LT(p.share(760, 104, 985, 168, blue), 0.05f) << "the wheel mode";
                       EXPECT_GT(p.share(300, 320, 490, 372, blue), 0.5f) << "the sound switch";
                   }},
        GameScreen{"rating_dialog",
                   [](const Png& p) {
                       EXPECT_GT(p.share(540, 490, 740, 540, orange), 0.6f) << "Rate us";
                       EXPECT_GT(brightness(p, 410, 320, 440, 350), 0.6f) << "a chosen star";
                   }},
        GameScreen{"garage",
                   [](const Png& p) {
                       // Hides the file's red() within this check. It accepts darker red, from
                       // 0.55, because the car's paint is shaded while a button's is flat, and
                       // asks for less green in return.
                       auto red = [](glm::vec3 c) { return c.r > 0.55f && c.g < 0.25f; };
                       // Each card shows its car in the chosen red against the sky (the
                       // glasshouse takes a good part of its side).
                       for (const int x : {352, 486, 619}) {
                           // The x values are the left edges of three pictures 116 by 72 pixels in
                           // size; 3% of one is about 250 pixels. The sky is asked for in the same
                           // box, so a card filled with plain red would not do.
                           EXPECT_GT(p.share(x, 499, x + 116, 571, red), 0.03f) << "car at " << x;
                           EXPECT_GT(p.share(x, 499, x + 116, 571, sky), 0.2f) << "sky at " << x;
                       }
                       EXPECT_GT(p.share(826, 535, 852, 563, red), 0.3f) << "the red button";
                       auto gold = [](glm::vec3 c) {
                           return c.r > 0.85f && c.g > 0.7f && c.b < 0.4f;
                       };
                       // The box is four rows tall and lies on the frame's top edge. The next
                       // check takes the same rows on the neighbouring card, where no gold at all
                       // may be found.
                       EXPECT_GT(p.share(350, 488, 470, 492, gold), 0.6f)
                           << "the car in use, framed";
                       EXPECT_EQ(p.share(484, 488, 600, 492, gold), 0.0f) << "the others not";
                       EXPECT_GT(p.share(470, 170, 810, 320, red), 0.04f)
                           << "the car behind the menu in red too";
                   }},
        GameScreen{
            "garage_swatches",
            [](const Png& p) {
                // Lower limits than the file's white(), for paint in shade. The last condition
                // keeps pale sky out: at (0.78, 0.85, 0.95) blue leads red by 0.17 and the pixel
                // is refused.
                auto white = [](glm::vec3 c) {
                    return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f && c.b - c.r < 0.1f;
                };
                auto yellow = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.3f; };
                auto red = [](glm::vec3 c) { return c.r > 0.7f && c.g < 0.25f; };
                auto black = [](glm::vec3 c) { return glm::dot(c, glm::vec3(1.0f)) < 0.4f; };
                // The five swatches of the chosen Hatchback's card, in colour order.
                const std::function<bool(glm::vec3)> colour[] = {yellow, red, blue, white, black};
                for (int k = 0; k < 5; ++k) {
                    // Swatches are 68/3 = 22.67 pixels apart, and adding 1 before the integer
                    // division rounds to the nearest pixel: the centres come out at 498, 521, 543,
                    // 566 and 589.
                    const int x = 498 + (68 * k + 1) / 3;
                    // A box of 6 by 6 pixels about the centre, of which 29 of the 36 must match.
                    EXPECT_GT(p.share(x - 3, 574, x + 3, 580, colour[k]), 0.8f) << "swatch " << k;
                }
                // None on the other cards.
                EXPECT_LT(p.share(362, 574, 368, 580, yellow), 0.2f) << "Saloon's card";
                // Centred on 632, one card's spacing to the right of the first swatch at 498,
                // which is where this card's own yellow would be.
                EXPECT_LT(p.share(629, 574, 635, 580, yellow), 0.2f) << "Coupe's card";
                // The white from the swatch paints every car of the garage.
                for (const int x : {352, 486, 619}) {
                    EXPECT_GT(p.share(x, 499, x + 116, 555, white), 0.04f) << "car at " << x;
                }
            }},
        GameScreen{
            "quit_dialog",
            [](const Png& p) { EXPECT_GT(p.share(620, 420, 740, 460, blue), 0.6f) << "No"; }},
        GameScreen{"success_panel",
                   [](const Png& p) {
                       EXPECT_GT(p.share(765, 475, 915, 540, orange), 0.6f) << "Next";
                       EXPECT_GT(p.share(365, 475, 515, 540, blue), 0.6f) << "Home";
                   }},
        GameScreen{"store",
                   [](const Png& p) {
                       EXPECT_GT(p.share(540, 385, 740, 415, green), 0.6f) << "the video offer";
                   }},
        GameScreen{"triple_reward",
                   [](const Png& p) {
                       EXPECT_GT(p.share(540, 372, 740, 402, green), 0.6f) << "the second video";
                   }},
        GameScreen{"map_view",
                   [](const Png& p) {
                       // Yellow for the car. The finish is looked for by its two other tones,
                       // light and mid grey, and each must fill a fifth of the same box: one tone
                       // alone is not a chequered pattern.
                       auto mark = [](glm::vec3 c) {
                           return c.r > 0.85f && c.g > 0.7f && c.b < 0.3f;
                       };
                       auto light = [](glm::vec3 c) { return c.r > 0.75f && c.b > 0.75f; };
                       auto mid = [](glm::vec3 c) {
                           return c.r > 0.4f && c.r < 0.7f && std::abs(c.r - c.b) < 0.06f;
                       };
                       // Level 1, long and narrow, runs along the wide window: the car at
                       // the left, the finish at the right.
                       EXPECT_GT(p.share(145, 350, 180, 370, mark), 0.6f) << "the car's mark";
                       EXPECT_GT(p.share(1090, 330, 1160, 390, light), 0.2f)
                           << "the finish's check";
                       EXPECT_GT(p.share(1090, 330, 1160, 390, mid), 0.2f) << "the finish's check";
                       // The crossed checks: no car mark at the finish and hardly any light tone
                       // at the car. A map drawn the other way round would fail here.
                       EXPECT_LT(p.share(1090, 330, 1160, 390, mark), 0.01f);
                       EXPECT_LT(p.share(145, 350, 180, 370, light), 0.05f);
                   }},
        GameScreen{"skip_dialog",
                   [](const Png& p) {
                       EXPECT_GT(p.share(440, 485, 530, 515, green), 0.6f) << "Watch video";
                       EXPECT_GT(p.share(750, 485, 840, 515, orange), 0.6f) << "200 cones";
                   }},
        GameScreen{"minigame_spin",
                   [](const Png& p) {
                       // The wheel's paints all round the disc, the button dimmed while it turns.
                       EXPECT_GT(p.share(170, 135, 670, 635, orange), 0.05f) << "the wheel";
                       EXPECT_GT(p.share(170, 135, 670, 635, green), 0.05f) << "the wheel";
                       EXPECT_GT(p.share(170, 135, 670, 635, blue), 0.05f) << "the wheel";
                       // Dimmed orange falls under the 0.8 floor that orange() sets for red, so a
                       // button at full brightness fails this.
                       EXPECT_LT(p.share(850, 255, 1125, 345, orange), 0.1f) << "Spin, dimmed";
                       EXPECT_GT(p.share(850, 460, 1125, 515, green), 0.6f) << "Exchange coins";
                   }},
        GameScreen{"minigame_exchange",
                   [](const Png& p) {
                       EXPECT_GT(p.share(260, 515, 460, 565, orange), 0.6f) << "Exchange";
                       EXPECT_GT(p.share(540, 515, 740, 565, green), 0.6f) << "Watch video";
                       EXPECT_LT(p.share(820, 515, 1020, 565, blue), 0.1f)
                           << "the doubled trade, waiting for a video";
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The first level of each course family, and the ground it must stand on: each family's
// floors share a look (dark tar with or without paint, pale concrete, grass, sand).
struct FamilyScreen {
    // May hold spaces and hyphens, as the failure message shows it unchanged; the folder and the
    // test name are made from altered copies.
    const char* family;
    // Counted from 0, as the script's level click takes it; PrintTo adds 1 for the reader.
    int level_index;
    // A plain function pointer is enough, because the floor predicates capture nothing.
    bool (*ground)(glm::vec3);
};

// Dark grey, or the white paint on it.
bool tar(glm::vec3 c) {
    // The gap from 0.45 to 0.85 is what tells tar from concrete: an even grey of 0.6 is refused
    // here and accepted by concrete(), while 0.3 goes the other way.
    return (c.r < 0.45f || c.r > 0.85f) && std::abs(c.r - c.g) < 0.05f &&
           std::abs(c.g - c.b) < 0.06f;
}
bool concrete(glm::vec3 c) {
    return c.r > 0.5f && c.r < 0.85f && std::abs(c.r - c.g) < 0.05f && std::abs(c.g - c.b) < 0.06f;
}
bool grass(glm::vec3 c) {
    // Compares channels with each other and sets no brightness, so grass in shade still counts:
    // (0.3, 0.5, 0.2) and (0.15, 0.3, 0.1) both pass.
    return c.g > c.r + 0.1f && c.g > c.b + 0.1f;
}
bool sand(glm::vec3 c) {
    // Both red and green must lead blue, which leaves out grey and also a pure red: (0.85, 0.75,
    // 0.55) passes.
    return c.r > 0.7f && c.r > c.b + 0.2f && c.g > c.b + 0.1f;
}

// GoogleTest finds this overload by the parameter's type and uses it in its messages, where it
// would otherwise print the struct's raw bytes.
void PrintTo(const FamilyScreen& screen, std::ostream* os) {
    *os << screen.family << ", level " << screen.level_index + 1;
}

class FamilyScreenshots : public ::testing::TestWithParam<FamilyScreen> {};

TEST_P(FamilyScreenshots, StandOnTheirFamilysGround) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No screenshot: " << why;
    const FamilyScreen& screen = GetParam();
    std::string name = screen.family;
    std::replace(name.begin(), name.end(), ' ', '_');
    const std::filesystem::path dir = unique_temp_dir("conedrive_family_" + name);
    ASSERT_FALSE(dir.empty());
    const std::filesystem::path script = dir / "level.scn";
    // The script is written here because it depends on the level. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before the game opens it. The
    // index goes in twice: as the level to click and as the level number expected afterwards.
    std::ofstream(script)
        << "load 1\nframes 3\ncall Gamemng.ontutplay\ncall Gamemng.Play\nframes 3\n"
        << "call Gamemng.onlevelclick " << screen.level_index << "\n"
        << "wait 3\nad close\nframes 3\nexpect pref levelnumber " << screen.level_index << "\n";
    // Takes the default size of 1280 by 720, for which the boxes below are placed.
    ASSERT_EQ(shoot_game(script.string(), dir), 0) << "see " << (dir / "log");
    const Png png = read_png((dir / "shot.png").string());
    ASSERT_EQ(png.width, 1280);
    EXPECT_GT(png.share(760, 20, 1000, 100, sky), 0.8f) << "the sky";
    // Ground left of the car, above the steering buttons.
    EXPECT_GT(png.share(20, 470, 360, 530, screen.ground), 0.6f) << "the floor";
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FamilyScreenshots,
    ::testing::Values(FamilyScreen{"lane", 0, tar}, FamilyScreen{"s-bend", 1, concrete},
                      FamilyScreen{"gates", 2, grass}, FamilyScreen{"bend", 3, tar},
                      FamilyScreen{"reverse bay", 4, tar}, FamilyScreen{"slalom", 5, concrete},
                      FamilyScreen{"u-turn", 8, tar}, FamilyScreen{"parallel parking", 10, tar},
                      FamilyScreen{"roundabout", 11, grass}, FamilyScreen{"bridge", 12, concrete},
                      FamilyScreen{"three-point turn", 13, sand}, FamilyScreen{"crossing", 27, tar},
                      FamilyScreen{"finale", 41, tar}),
    [](const auto& info) {
        // Test names cannot hold spaces or hyphens, so "three-point turn" becomes
        // three_point_turn. Two families must not turn into the same name, as names in one list
        // have to differ.
        std::string name = info.param.family;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The main screens in a small 4:3 window, where the canvas is taller than the reference.
INSTANTIATE_TEST_SUITE_P(
    Small, GameScreenshots,
    ::testing::Values(
        GameScreen{"main_menu",
                   [](const Png& p) {
                       // The layout shrinks with the width, 800 / 1280 = 0.625: the wide window's
                       // button box from 480 to 800 becomes 300 to 500.
                       EXPECT_GT(p.share(300, 290, 500, 345, orange), 0.6f) << "the Play button";
                       EXPECT_GT(p.share(15, 15, 75, 50, red), 0.6f) << "Quit, uncovered";
                       EXPECT_GT(p.share(260, 140, 540, 270, car_blue), 0.1f)
                           << "the car in use on its stand";
                   },
                   {800, 600}},
        GameScreen{"level_selection",
                   [](const Png& p) {
                       EXPECT_GT(p.share(15, 12, 95, 55, blue), 0.6f) << "the Back button";
                       EXPECT_GT(brightness(p, 100, 168, 140, 202),
                                 brightness(p, 285, 168, 325, 202) + 0.1f)
                           << "the open 1 lighter than the locked 4";
                       EXPECT_GT(p.share(313, 190, 327, 204, white), 0.3f) << "a padlock on 4";
                       EXPECT_EQ(p.share(85, 485, 715, 560, white), 0.0f)
                           << "nothing of the rows below the viewport";
                   },
                   {800, 600}},
        GameScreen{"driving",
                   [](const Png& p) {
                       EXPECT_GT(p.share(470, 10, 640, 60, sky), 0.8f) << "the sky";
                       EXPECT_GT(p.share(695, 470, 765, 580, green), 0.6f) << "the gas pedal";
                       EXPECT_GT(p.share(380, 387, 430, 397, paint), 0.5f) << "the car";
                       EXPECT_GT(p.share(200, 240, 600, 330, cone), 0.01f) << "the cones ahead";
                   },
                   {800, 600}},
        GameScreen{"failure_panel",
                   [](const Png& p) {
                       // Rows scale about the middle of the window: the wide box starts 115 rows
                       // below 360, and 115 * 0.625 is 72, which gives row 372 here.
                       EXPECT_GT(p.share(230, 372, 320, 410, blue), 0.6f) << "Home";
                       EXPECT_GT(p.share(355, 372, 445, 410, orange), 0.6f) << "Restart";
                       EXPECT_GT(p.share(480, 372, 570, 410, green), 0.6f) << "Skip";
                   },
                   {800, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

// The main screens in an upright window, where each takes its upright layout at the size
// a wide window of that height gives it.
INSTANTIATE_TEST_SUITE_P(
    Upright, GameScreenshots,
    ::testing::Values(
        GameScreen{"main_menu",
                   [](const Png& p) {
                       EXPECT_GT(p.share(30, 30, 110, 75, red), 0.6f) << "Quit in its corner";
                       EXPECT_GT(p.share(220, 640, 500, 720, orange), 0.6f) << "the Play button";
                       EXPECT_GT(p.share(230, 470, 470, 580, car_blue), 0.1f)
                           << "the car in its band between the title and Play";
                       // Checks for too large a car: the box is beside the Play button and below
                       // the car's band, and under 1% of it may be the car's blue.
                       EXPECT_LT(p.share(0, 640, 170, 720, car_blue), 0.01f)
                           << "and no bigger than the band";
                       EXPECT_GT(p.share(40, 1110, 160, 1170, blue), 0.6f)
                           << "Options, under the garage";
                   },
                   {720, 1280}},
        GameScreen{"level_selection",
                   [](const Png& p) {
                       EXPECT_GT(p.share(25, 20, 150, 85, blue), 0.6f) << "the Back button";
                       EXPECT_GT(brightness(p, 72, 208, 92, 228),
                                 brightness(p, 372, 208, 392, 228) + 0.08f)
                           << "the open 1 lighter than the locked 4";
                       EXPECT_GT(p.share(622, 255, 642, 275, white), 0.3f)
                           << "a padlock on 6, the row's last";
                       // Buttons stand 100 pixels apart both ways, so 7 is five columns back from
                       // 6 and one row down: 632 becomes 132, and row 265 becomes 365. This pins
                       // the upright layout to six in a row.
                       EXPECT_GT(p.share(122, 355, 142, 375, white), 0.3f)
                           << "a padlock on 7, the next row's first";
                   },
                   {720, 1280}},
        GameScreen{"driving",
                   [](const Png& p) {
                       EXPECT_GT(p.share(560, 1080, 660, 1240, green), 0.6f) << "the gas pedal";
                       EXPECT_GT(p.share(380, 1120, 490, 1240, red), 0.6f) << "the brake";
                       EXPECT_GT(p.share(330, 672, 390, 688, paint), 0.5f) << "the car's roof";
                       EXPECT_GT(p.share(150, 520, 570, 680, cone), 0.01f) << "the cones ahead";
                       EXPECT_GT(p.share(100, 380, 620, 440, sky), 0.8f) << "the sky";
                   },
                   {720, 1280}},
        GameScreen{"success_panel",
                   [](const Png& p) {
                       EXPECT_GT(p.share(495, 760, 625, 815, orange), 0.6f) << "Next";
                       EXPECT_GT(p.share(95, 760, 225, 815, blue), 0.6f) << "Home";
                   },
                   {720, 1280}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The top edge of the pause dialog's box, in rows from the top, along a column left of its
// buttons; the box is told from the dim backdrop by its bluer paint.
int dialog_top(const Png& png) {
    // Both channels are held in narrow bands, because the box and the dimmed game behind it are
    // both dark and differ by little.
    auto box = [](glm::vec3 c) { return c.b > 0.22f && c.b < 0.3f && c.r > 0.08f && c.r < 0.16f; };
    for (int y = 0; y < png.height; ++y) {
        // A strip one row tall and ten pixels wide. More than 0.8 means at least nine of the ten,
        // so a few stray pixels of that colour are not taken for the edge.
        if (png.share(350, y, 360, y + 1, box) > 0.8f) return y;
    }
    // With no box on the column the answer is the row just below the picture, which compares as
    // lower than any row in it.
    return png.height;
}

// Three frames a quarter-second apart: the box comes up from below the screen, quickly at
// first, and settles where it rests (centred: its 700 reference rows are 467 of 720).
TEST(PanelTweenScreenshots, ThePausePanelSlidesInFromBelow) {
    std::string why;
    ASSERT_TRUE(WindowTestDisplay::ensure(why)) << "No screenshot: " << why;
    std::vector<int> tops;
    for (int frame = 1; frame <= 3; ++frame) {
        const std::string name = "pause_slide_" + std::to_string(frame);
        // The process id keeps test processes that run side by side out of each other's folders,
        // and the frame's name separates the three runs.
        const auto dir = std::filesystem::path(::testing::TempDir()) /
                         ("conedrive_" + std::to_string(::getpid()) + "_" + name);
        // Clears what an earlier process with the same id may have left, so an old shot cannot be
        // read as a new one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto out = dir / "shot.png";
        // No size is passed, so the game's default applies; the assertion on 720 rows below makes
        // sure it is the one these limits are meant for.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '" + std::string(CONEDRIVE_BINARY) +
            "' --screenshot '" + out.string() + "' --script '" + CONEDRIVE_TEST_DIR +
            "/screenshots/" + name + ".scn' --data-dir '" + (dir / "data").string() + "' > '" +
            (dir / "log").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log");
        const Png png = read_png(out.string());
        ASSERT_EQ(png.height, 720);
        // Each frame is a separate run of the game with its own script. A failed assertion leaves
        // the test at once, so past the loop there are three entries.
        tops.push_back(dialog_top(png));
        std::filesystem::remove_all(dir);
    }
    // Rows count downwards, so a larger number is a lower box, and the three values must fall.
    EXPECT_GT(tops[0], 400) << "a tenth of a second in, the box is still low";
    // More than 200 rows are asked of the first step, while the second just has to go on upwards,
    // which allows for the movement slowing down.
    EXPECT_LT(tops[1], tops[0] - 200);
    EXPECT_LT(tops[2], tops[1]);
    // Centred, the box starts at (720 - 467) / 2 = 126.5, or row 127; the tolerance accepts 121 to
    // 133.
    EXPECT_NEAR(tops[2], 127, 6) << "and it comes to rest in the middle";
}

}  // namespace
