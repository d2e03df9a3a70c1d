// Test fixture for the scrolling views: the headless engine on a 540 x 960
// screen with a running scene, and a finger that goes down, moves and lifts
// through the engine's input dispatcher, one frame of 1/60 s between moves
// as on a phone.
#pragma once

#include "HeadlessEngine.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

class ViewFixture : public plinkzar_test::HeadlessEngine {
protected:
    ViewFixture() {
        width_ = 540;
        height_ = 960;
    }

    void SetUp() override {
        plinkzar_test::HeadlessEngine::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        frames(1);
    }

    engine::EventDispatcher& input() {
        return engine::Director::getInstance().getEventDispatcher();
    }

    /// Finger `id` goes down at p.
    void down(engine::Vec2 p, int id = 0) {
        finger_ = p;
        input().dispatchTouchBegan(id, p);
    }
    /// The finger moves by step, then a frame passes.
    void moveBy(engine::Vec2 step, int id = 0) {
        finger_ += step;
        input().dispatchTouchMoved(id, finger_);
        frames(1);
    }
    void up(int id = 0) { input().dispatchTouchEnded(id, finger_); }
    void cancel(int id = 0) { input().dispatchTouchCancelled(id, finger_); }

    /// Down at start, a frame, then `steps` moves of step each followed by
    /// a frame, then `rest` more frames without moving, then up.
    void drag(engine::Vec2 start, engine::Vec2 step, int steps, int rest = 0) {
        down(start);
        frames(1);
        for (int i = 0; i < steps; ++i) {
            moveBy(step);
        }
        frames(rest);
        up();
    }

    engine::Scene* scene_ = nullptr;
    engine::Vec2 finger_;
};
