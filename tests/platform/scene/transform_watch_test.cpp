/*
 * Puts a watch on the hand's transform, changes the tree, and checks which watches land in the
 * journal, a plain vector of pointers that the test owns. A change to the hand or to something
 * above it enters the watch once, and the watch then stays quiet until it is rearmed. A test that
 * wants to hear a later change therefore clears the journal and calls rearm first.
 */
#include "platform/scene/transform_watch.hpp"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "transform_tree.hpp"

namespace {

// The hand's transform is watched; each row changes the tree one way and says whether the
// hand's world pose may have moved.
using Tree = TransformTree;

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
    // False for changes to transforms that are neither the hand nor above it.
    bool moves_hand;
};

class TransformWatchChanges : public ::testing::TestWithParam<Change> {};

TEST_P(TransformWatchChanges, ReportTheWatchOnceWhenTheWorldPoseMayHaveMoved) {
    Tree tree;
    std::vector<engine::TransformWatch*> journal;
    engine::TransformWatch watch;
    // The last argument is the id, read back below through the journal's pointer.
    watch.start(tree.hand->transform(), journal, 7);
    GetParam().apply(tree);
    // The same change again without a rearm: a watch that reported every change would be in the
    // journal twice.
    GetParam().apply(tree);
    if (GetParam().moves_hand) {
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0], &watch);
        EXPECT_EQ(journal[0]->id(), 7u);
    } else {
        EXPECT_TRUE(journal.empty());
    }

    // Emptied first, so the one entry expected below can only come from the change after the
    // rearm. In the rows that do not move the hand the watch is still armed, and rearming it must
    // do no harm.
    journal.clear();
    watch.rearm();
    tree.hand->transform().set_local_position({0, 1, 0});
    EXPECT_EQ(journal.size(), 1u) << "a rearmed watch hears the next change";
}

INSTANTIATE_TEST_SUITE_P(
    Scene, TransformWatchChanges,
    ::testing::Values(Change{"OwnPosition",
                             [](Tree& t) {
                                 t.hand->transform().set_position({1, 2, 3});
                             },
                             true},
                      Change{"OwnScale",
                             [](Tree& t) {
                                 // The hand's own scale counts as a change of its world pose,
                                 // though its position stays.
                                 t.hand->transform().set_local_scale({2, 2, 2});
                             },
                             true},
                      Change{"ParentRotation",
                             [](Tree& t) {
                                 t.arm->transform().set_euler_angles({0, 30, 0});
                             },
                             true},
                      Change{"RootPosition",
                             [](Tree& t) {
                                 t.root->transform().set_position({0, 0, 5});
                             },
                             true},
                      Change{"MovedUnderAnotherRoot", [](Tree& t) { t.arm->set_parent(t.other); },
                             true},
                      Change{"SiblingPosition",
                             [](Tree& t) {
                                 t.sibling->transform().set_position({4, 0, 0});
                             },
                             false},
                      Change{"OtherRootPosition",
                             [](Tree& t) {
                                 t.other->transform().set_position({4, 0, 0});
                             },
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformWatch, AfterAMoveTheNewAncestorsReportIt) {
    Tree tree;
    std::vector<engine::TransformWatch*> journal;
    engine::TransformWatch watch;
    watch.start(tree.hand->transform(), journal, 0);
    // The arm moves, not the hand, and this is itself a change the watch hears; the journal is
    // cleared and the watch rearmed before the two roots are tried.
    tree.arm->set_parent(tree.other);
    journal.clear();
    watch.rearm();
    tree.root->transform().set_position({0, 0, 9});
    EXPECT_TRUE(journal.empty()) << "the old root is no longer above";
    tree.other->transform().set_position({0, 0, 9});
    EXPECT_EQ(journal.size(), 1u);
}

TEST(TransformWatch, StoppedOrForgottenItLeavesTheJournal) {
    Tree tree;
    std::vector<engine::TransformWatch*> journal;
    engine::TransformWatch a, b;
    a.start(tree.hand->transform(), journal, 0);
    b.start(tree.hand->transform(), journal, 1);
    tree.root->transform().set_position({0, 0, 1});
    ASSERT_EQ(journal.size(), 2u);
    // Takes the watch out of the journal but leaves it on its transform and ready to report: the
    // root's next move enters it again with no rearm. A stopped watch leaves the journal too, but
    // does not come back.
    a.forget();
    EXPECT_EQ(journal, std::vector<engine::TransformWatch*>{&b});
    b.stop();
    EXPECT_TRUE(journal.empty());
    tree.root->transform().set_position({0, 0, 2});
    EXPECT_EQ(journal, std::vector<engine::TransformWatch*>{&a});
}

TEST(TransformWatch, StopsWhenItsTransformIsDestroyed) {
    Tree tree;
    std::vector<engine::TransformWatch*> journal;
    engine::TransformWatch watch;
    watch.start(tree.hand->transform(), journal, 0);
    // The hand goes with its parent. The root lives on, so its move below would reach a watch
    // still attached to the tree.
    tree.engine.scene().destroy(*tree.arm);
    tree.engine.frames(1);
    EXPECT_FALSE(watch.watching());
    tree.root->transform().set_position({0, 0, 1});
    EXPECT_TRUE(journal.empty());
}

}  // namespace
