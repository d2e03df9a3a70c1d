// Test fixture for actions: a running scene on the Director, frames of a
// fixed step through the Director's own loop (actions, then the scheduler,
// then the autorelease pool), and a clean Director between tests.
#pragma once

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

class ActionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        auto& director = engine::Director::getInstance();
        director.reset();
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
    }

    void TearDown() override { engine::Director::getInstance().reset(); }

    /// A node attached to the running scene (so its actions advance).
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene_->addChild(node);
        return node;
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop(dt);
        }
    }

    engine::ActionManager& manager() { return engine::Director::getInstance().getActionManager(); }

    engine::Scene* scene_ = nullptr;
};
