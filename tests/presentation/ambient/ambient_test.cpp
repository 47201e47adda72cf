/*
 * Checks the small scene behaviours that run without player input: spinners, an object hidden
 * while a panel shows, a pose copied between siblings, a looping fill bar and a pulsing button.
 * The tests build objects in the fixture's bare scene, attach the component and step the headless
 * clock with frame or run, then read the transform, image or animator. Components that need
 * references or neighbours when they wake go on a hidden object, which is shown once they are in
 * place. Some tests move by elapsed time and others by frame count, so the step sizes are part of
 * what they check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../presentation_fixture.hpp"
#include "platform/scene/animator.hpp"
#include "platform/ui/image.hpp"
#include "presentation/ambient/addwaittimeanim.hpp"
#include "presentation/ambient/auto_rotate.hpp"
#include "presentation/ambient/floor.hpp"
#include "presentation/ambient/for_transforms.hpp"
#include "presentation/ambient/foranim.hpp"
#include "presentation/ambient/rotate.hpp"
#include "presentation/ambient/rotatet.hpp"

namespace {

using Ambient = PresentationScene;

// The angle between the object's facing and where it started, in degrees.
float turned(const engine::SceneObject& o, const glm::vec3& axis_start) {
    const glm::vec3 now = o.transform().rotation() * axis_start;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The result has no sign and lies between 0 and 180, so it cannot tell the
    // direction of a turn.
    return glm::degrees(std::acos(std::clamp(glm::dot(now, axis_start), -1.0f, 1.0f)));
}

TEST_F(Ambient, AutoRotateLeftAtRestTurnsTenDegreesASecondAboutItsUpAxis) {
    auto& spinner = scene.create_object("Spinner").add_component<AutoRotate>();
    // A frame of zero length lets the component fill in its speed without turning the object, so
    // the 30 degrees below come from the 3 seconds alone.
    frame(0.0f);
    EXPECT_EQ(spinner.YSpeed, 10.0f);
    run(3.0f);
    EXPECT_NEAR(turned(spinner.object(), {0, 0, 1}), 30.0f, 0.05f);
    EXPECT_NEAR(spinner.object().transform().up().y, 1.0f, 1e-5f);

    auto& slow = scene.create_object("Slow").add_component<AutoRotate>();
    // A speed set before the first frame must survive it; just a speed left at zero is replaced by
    // 10.
    slow.YSpeed = -5.0f;
    frame();
    EXPECT_EQ(slow.YSpeed, -5.0f);
    app.time().set_time_scale(0.0f);
    const glm::quat held = spinner.object().transform().rotation();
    frame();
    EXPECT_EQ(spinner.object().transform().rotation(), held);
}

class PerFrameSpinners : public Ambient, public ::testing::WithParamInterface<float> {};

// 90 frames for 180 degrees is 2 degrees a frame, though those frames last 3 s at 1/30 and 0.625 s
// at 1/144.
TEST_P(PerFrameSpinners, AFullTurnTakesNinetyFramesAHalfTurnWhateverTheFrameRate) {
    engine::SceneObject& wheel = scene.create_object("Wheel");
    wheel.add_component<Rotate>();
    engine::SceneObject& sign = scene.create_object("Sign");
    sign.add_component<Rotatet>();
    for (int i = 0; i < 90; ++i) frame(GetParam());
    EXPECT_NEAR(turned(wheel, {1, 0, 0}), 180.0f, 0.05f);
    EXPECT_NEAR(turned(sign, {0, 0, 1}), 180.0f, 0.05f);
    for (int i = 0; i < 45; ++i) frame(GetParam());
    // Rotate turns about its forward axis, Rotatet about its up axis the other way.
    EXPECT_NEAR(wheel.transform().forward().z, 1.0f, 1e-4f);
    EXPECT_NEAR(sign.transform().up().y, 1.0f, 1e-4f);
    // After 135 frames the sign has turned 270 degrees. Turning the negative way from +Z ends at
    // +X, while the positive way would end at -X, so this settles the direction that the half turn
    // could not.
    EXPECT_NEAR(sign.transform().forward().x, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, PerFrameSpinners,
                         ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f));

TEST_F(Ambient, FloorHidesItsObjectOnlyWhileItsPanelIsShown) {
    engine::SceneObject& floor = scene.create_object("Floor");
    engine::SceneObject& panel = scene.create_object("Garage");
    panel.set_active(false);
    panel.add_component<Floor>().floor = &floor;
    panel.set_active(true);
    // Showing a panel that is already shown must leave the floor hidden, not toggle it back.
    panel.set_active(true);
    EXPECT_FALSE(floor.active_self());
    panel.set_active(false);
    EXPECT_TRUE(floor.active_self());
}

TEST_F(Ambient, ForTransformsPutsChildZeroOnChildOnesPoseAndHidesIt) {
    engine::SceneObject& holder = scene.create_object("Holder");
    // Creation order matters: Car becomes child zero, the one moved, and Spot child one, the pose
    // it takes.
    engine::SceneObject& car = scene.create_object("Car", &holder);
    engine::SceneObject& spot = scene.create_object("Spot", &holder);
    spot.transform().set_local_position({3.0f, 0.5f, -2.0f});
    spot.transform().set_local_euler_angles({0.0f, 135.0f, 0.0f});
    spot.transform().set_local_scale({1.5f, 1.5f, 1.5f});
    holder.add_component<ForTransforms>();
    frame();
    EXPECT_EQ(car.transform().local_position(), glm::vec3(3.0f, 0.5f, -2.0f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(
        std::abs(glm::dot(car.transform().local_rotation(), spot.transform().local_rotation())),
        1.0f, 1e-5f);
    EXPECT_EQ(car.transform().local_scale(), glm::vec3(1.5f));
    EXPECT_FALSE(spot.active_self());
}

TEST_F(Ambient, AFillingImageSweepsEveryFiveSeconds) {
    engine::SceneObject& bar = scene.create_object("Bar");
    auto& image = bar.add_component<engine::Image>();
    // Starting from a value other than zero shows that it is the holder's activation that empties
    // the image.
    image.fill_amount = 0.6f;
    engine::SceneObject& holder = scene.create_object("Loading");
    holder.set_active(false);
    holder.add_component<Foranim>().Image = &bar;
    holder.set_active(true);
    EXPECT_EQ(image.fill_amount, 0.0f);
    run(2.5f, 0.25f);
    EXPECT_NEAR(image.fill_amount, 0.5f, 1e-4f);
    run(2.5f, 0.25f);
    EXPECT_NEAR(image.fill_amount, 1.0f, 1e-4f);
    // The bar reads full at exactly 5 s and wraps on the next frame: 0.25 s of a 5 s sweep is
    // 0.05.
    frame(0.25f);
    EXPECT_NEAR(image.fill_amount, 0.05f, 1e-4f);
    holder.set_active(false);
    EXPECT_EQ(image.fill_amount, 0.0f);
}

TEST_F(Ambient, APulsePlaysOneSecondAndRestsFive) {
    engine::SceneObject& button = scene.create_object("Play");
    button.set_active(false);
    auto& animator = button.add_component<engine::Animator>();
    animator.states.push_back({"HB", {{0.0f, 1.0f}, {0.25f, 1.2f}, {0.5f, 1.0f}}});
    button.add_component<Addwaittimeanim>();
    button.set_active(true);
    EXPECT_TRUE(animator.enabled());
    frame(0.125f);
    // 0.125 s is half way between the keys at 0 s and 0.25 s, so the scale is half way from 1.0 to
    // 1.2.
    EXPECT_NEAR(button.transform().local_scale().x, 1.1f, 1e-4f);
    // Seconds since activation, each with whether the pulse is playing then; the calls run
    // on the first frame at or after they are due, so each cycle may start a frame late.
    const std::pair<float, bool> timeline[] = {{0.5f, true},  {1.5f, false}, {5.8f, false},
                                               {6.5f, true},  {7.5f, false}, {11.9f, false},
                                               {12.6f, true}, {13.5f, false}};
    float now = 0.125f;
    for (const auto& [at, playing] : timeline) {
        // Run rounds to whole frames: the first 0.375 s becomes four frames of 0.1 s, so the real
        // clock stays about 0.025 s ahead of now.
        run(at - now, 0.1f);
        now = at;
        EXPECT_EQ(animator.enabled(), playing) << "at " << at << " s";
    }
}

}  // namespace
