#include "platform/scene/transform.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "transform_tree.hpp"

namespace {

// The hand's world pose is read (so it is kept), the tree is changed one way, and the pose
// read again must be what the locals give now.
struct Tree : TransformTree {
    Tree() {
        hand->transform().set_local_position({1, 2, 3});
        hand->transform().set_local_euler_angles({0, 20, 0});
    }
};

// The world matrix from the locals, walked up without anything kept.
glm::mat4 fresh_world(const engine::SceneObject& o) {
    glm::mat4 m = o.transform().local_matrix();
    for (const engine::SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
        m = p->transform().local_matrix() * m;
    }
    return m;
}

void expect_near(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << c << "," << r;
    }
}

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

class KeptWorldPose : public ::testing::TestWithParam<Change> {};

TEST_P(KeptWorldPose, FollowsEveryChangeAbove) {
    Tree tree;
    const engine::Transform& hand = tree.hand->transform();
    (void)hand.position(), (void)hand.rotation(), (void)hand.world_matrix();
    GetParam().apply(tree);
    const glm::mat4 expected = fresh_world(*tree.hand);
    expect_near(hand.world_matrix(), expected);
    const glm::vec3 at = hand.position();
    EXPECT_NEAR(at.x, expected[3].x, 1e-5f);
    EXPECT_NEAR(at.y, expected[3].y, 1e-5f);
    EXPECT_NEAR(at.z, expected[3].z, 1e-5f);
    glm::quat turned = tree.hand->transform().local_rotation();
    for (const engine::SceneObject* p = tree.hand->parent(); p != nullptr; p = p->parent()) {
        turned = p->transform().local_rotation() * turned;
    }
    EXPECT_NEAR(std::abs(glm::dot(hand.rotation(), turned)), 1.0f, 1e-5f);
}

// The culling pass reads the basis instead of the matrix; its boxes must not move a bit.
TEST_P(KeptWorldPose, BasisIsTheWorldMatrixToTheBit) {
    Tree tree;
    GetParam().apply(tree);
    glm::mat3 basis;
    glm::vec3 origin;
    tree.hand->transform().world_basis(basis, origin);
    const glm::mat4& m = tree.hand->transform().world_matrix();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) EXPECT_EQ(std::memcmp(&basis[c][r], &m[c][r], 4), 0) << c << r;
        EXPECT_EQ(std::memcmp(&origin[c], &m[3][c], 4), 0) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scene, KeptWorldPose,
    ::testing::Values(
        Change{"Nothing", [](Tree&) {}},
        Change{
            "OwnPose",
            [](Tree& t) {
                t.hand->transform().set_pose({4, 0, 1}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
            }},
        Change{"ParentMoved",
               [](Tree& t) {
                   t.arm->transform().set_local_position({0, 0, 7});
               }},
        Change{"RootTurned",
               [](Tree& t) {
                   t.root->transform().set_euler_angles({0, 90, 0});
               }},
        Change{"RootScaled",
               [](Tree& t) {
                   t.root->transform().set_local_scale({2, 1, 3});
               }},
        Change{"MovedUnderAnotherRoot",
               [](Tree& t) {
                   t.other->transform().set_local_position({5, 0, 0});
                   t.other->transform().set_euler_angles({0, 45, 0});
                   (void)t.other->transform().world_matrix();
                   t.hand->set_parent(t.other);
               }},
        Change{"ParentTurnedThenBack",
               [](Tree& t) {
                   t.arm->transform().set_euler_angles({0, 30, 0});
                   (void)t.hand->transform().position();
                   t.arm->transform().set_local_rotation(glm::quat(1, 0, 0, 0));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Under parents at the origin the walk up is skipped; it must give the same bits as the walk,
// -0 included (a replay's hash prints them).
TEST(KeptWorldPose, UnderPlainParentsIsTheWalkToTheBit) {
    Tree tree;
    tree.hand->transform().set_local_position({-0.0f, 1.5f, -2.25f});
    const glm::vec3 walked = tree.arm->transform().transform_point({-0.0f, 1.5f, -2.25f});
    const glm::vec3 kept = tree.hand->transform().position();
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(std::signbit(kept[a]), std::signbit(walked[a])) << a;
        EXPECT_EQ(kept[a], walked[a]) << a;
    }
    tree.hand->transform().set_position({-0.0f, 4, 5});
    EXPECT_TRUE(std::signbit(tree.hand->transform().local_position().x));
}

// A pose set with nothing below leaves no mark for children; one made afterwards must still
// find its world pose through the pose.
TEST(KeptWorldPose, AChildMadeAfterAPoseSetIsPlacedUnderIt) {
    Tree tree;
    tree.hand->transform().set_pose({4, 0, 1}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    engine::SceneObject& finger = tree.engine.scene().create_object("finger", tree.hand);
    finger.transform().set_local_position({0, 0, 2});
    const glm::mat4 expected = fresh_world(finger);
    expect_near(finger.transform().world_matrix(), expected);
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(finger.transform().position()[a], expected[3][a], 1e-5f);
    tree.hand->transform().set_pose({0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(finger.transform().position().z, 2.0f, 1e-5f);
}

}  // namespace
