/*
 * Feeds argument lists to parse_command_line() and checks either the parsed fields or the refusal.
 * A refusal is a result without a value, and the error text is searched for the name of an option.
 * Two parameterised suites cover the values of --size and --car; the plain tests cover defaults
 * and options that need or exclude one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace {

struct SizeCase {
    const char* text;
    int width;  // 0: refused
    int height;
};

class ScreenshotSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScreenshotSize, IsReadOrRefusedWithOneLine) {
    const SizeCase& c = GetParam();
    std::string error;
    const auto cl = parse_command_line({"--screenshot", "out.png", "--size", c.text}, error);
    if (c.width == 0) {
        EXPECT_FALSE(cl.has_value());
        EXPECT_NE(error.find("--size"), std::string::npos) << error;
        // The message must also quote the rejected text, so the player can see what was misread.
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(cl.has_value()) << error;
    EXPECT_EQ(cl->width, c.width);
    EXPECT_EQ(cl->height, c.height);
}

// The sides range from 1 to 8192: 1x8192 passes, while 0x600 and 8193x600 do not. A missing side,
// a sign or a third number is refused rather than partly read.
INSTANTIATE_TEST_SUITE_P(Texts, ScreenshotSize,
                         ::testing::Values(SizeCase{"800x600", 800, 600},
                                           SizeCase{"3840x2160", 3840, 2160},
                                           SizeCase{"1x8192", 1, 8192}, SizeCase{"800", 0, 0},
                                           SizeCase{"800x", 0, 0}, SizeCase{"x600", 0, 0},
                                           SizeCase{"0x600", 0, 0}, SizeCase{"-800x600", 0, 0},
                                           SizeCase{"800x600x2", 0, 0}, SizeCase{"8193x600", 0, 0},
                                           SizeCase{"wide", 0, 0}));

TEST(CommandLine, AScreenshotIs1280x720UnlessSized) {
    std::string error;
    const auto cl = parse_command_line({"--screenshot", "out.png"}, error);
    ASSERT_TRUE(cl.has_value());
    EXPECT_EQ(cl->width, 1280);
    EXPECT_EQ(cl->height, 720);
}

TEST(CommandLine, ASizeWithoutAScreenshotIsRefused) {
    std::string error;
    EXPECT_FALSE(parse_command_line({"--size", "800x600"}, error).has_value());
    EXPECT_NE(error.find("--screenshot"), std::string::npos) << error;
    // With its value missing, --size is reported for that, even though --screenshot is present.
    EXPECT_FALSE(parse_command_line({"--screenshot", "o.png", "--size"}, error).has_value());
    EXPECT_EQ(error, "--size needs a value");
}

// A script in the window is followed by the player's own play, which one recording cannot
// replay as a script run.
TEST(CommandLine, AWindowScriptIsNotRecorded) {
    std::string error;
    EXPECT_FALSE(parse_command_line({"--script", "a.scn", "--record", "r.txt"}, error));
    EXPECT_NE(error.find("--record"), std::string::npos) << error;
    // The same script and recording are accepted once --headless is added, and a recording without
    // a script needs no such option.
    EXPECT_TRUE(
        parse_command_line({"--headless", "--script", "a.scn", "--record", "r.txt"}, error));
    EXPECT_TRUE(parse_command_line({"--record", "r.txt"}, error));
}

TEST(CommandLine, VerboseIsOffUnlessAsked) {
    std::string error;
    // The result is dereferenced unchecked, so this also relies on an empty argument list being
    // accepted.
    EXPECT_FALSE(parse_command_line({}, error)->verbose);
    EXPECT_TRUE(parse_command_line({"--verbose"}, error)->verbose);
}

struct CarCase {
    const char* text;
    int car;  // -1: refused
};

class ValidatorCar : public ::testing::TestWithParam<CarCase> {};

TEST_P(ValidatorCar, IsReadOrRefusedWithOneLine) {
    const CarCase& c = GetParam();
    std::string error;
    const auto cl = parse_command_line({"--validate-levels", "--car", c.text}, error);
    if (c.car < 0) {
        EXPECT_FALSE(cl.has_value());
        EXPECT_NE(error.find("--car"), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(cl.has_value()) << error;
    EXPECT_EQ(cl->car, c.car);
}

// Cars 0 to 2 are accepted and 3 is the first one refused. "1x" shows that trailing characters are
// not ignored, and "-1" is refused as a value of --car.
INSTANTIATE_TEST_SUITE_P(Texts, ValidatorCar,
                         ::testing::Values(CarCase{"0", 0}, CarCase{"2", 2}, CarCase{"3", -1},
                                           CarCase{"-1", -1}, CarCase{"1x", -1}, CarCase{"", -1}));

}  // namespace
