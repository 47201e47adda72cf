#pragma once
#include "../engine_fixture.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

// A small tree for the transform tests: root > arm > hand, with a sibling of the arm and a
// second root.
struct TransformTree {
    engine_test::TestEngine engine;
    engine::SceneObject* root = &engine.scene().create_object("root");
    engine::SceneObject* arm = &engine.scene().create_object("arm", root);
    engine::SceneObject* hand = &engine.scene().create_object("hand", arm);
    engine::SceneObject* sibling = &engine.scene().create_object("sibling", root);
    engine::SceneObject* other = &engine.scene().create_object("other");
};
