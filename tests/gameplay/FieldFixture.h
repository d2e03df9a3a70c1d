// Fixtures for the playing-field tests: the headless engine with a fresh
// writable folder, a trace recorder, and a running scene holding a prepared
// field. The frame is 720 x 1280, so the layout container is 720 wide.
#pragma once

#include "HeadlessEngine.h"
#include "TempFolder.h"
#include "TraceRecorder.h"

#include "gameplay/Ball.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/KVPhysicsLayer.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/SoundDirector.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace plinkzar;

/// The headless engine with a writable folder of its own.
class EngineWithData : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        HeadlessEngine::SetUp();
        folder_ = std::make_unique<plinkzar_test::TempFolder>("plinkzar-field");
        ASSERT_TRUE(folder_->ok());
        dir_ = folder_->dir();
        engine::FileUtils::getInstance().setWritablePath(dir_);
        engine::KeyValueStore::getInstance().setFilePath("");
        SoundDirector::setSoundEffectsOn(true);
        KVPhysicsLayer::resetStepAccumulator();
    }
    void TearDown() override {
        HeadlessEngine::TearDown();
        engine::KeyValueStore::getInstance().setFilePath("");
        folder_.reset();
    }
    std::unique_ptr<plinkzar_test::TempFolder> folder_;
    std::string dir_;
};

/// What a field told its delegate.
class RecordingDelegate : public Gameplayb2dDelegate {
public:
    void gameplay_gameover() override { ++gameovers; }
    void gameplay_score_didchange(int score) override { scores.push_back(score); }
    void gameplay_coin_collect(engine::Vec2 position, float width) override {
        coins.push_back({position, width});
    }
    struct Coin {
        engine::Vec2 position;
        float width;
    };
    int gameovers = 0;
    std::vector<int> scores;
    std::vector<Coin> coins;
};

/// A prepared field in the running scene; the round starts with start().
/// The field is the host of its parts, so tests of one part on its own
/// build it over the field's board, bodies and geometry.
class FieldTest : public EngineWithData {
protected:
    void SetUp() override {
        EngineWithData::SetUp();
        scene_ = engine::Scene::create();
        field_ = Gameplayb2d::create();
        ASSERT_NE(field_, nullptr);
        scene_->addChild(field_, 1);
        field_->game_prepare();
        field_->setDelegate(&delegate_);
        engine::Director::getInstance().runWithScene(scene_);
        frames(1); // the scene becomes the running one
    }
    void TearDown() override {
        field_->setDelegate(nullptr);
        EngineWithData::TearDown();
    }

    void start() { field_->game_start(); }
    /// The round started, one frame run (the gun reloads), a volley fired.
    void startAndFire() {
        start();
        frames(1);
        tap();
    }

    /// A contact between a and b, as the physics hands it to the field.
    void contact(KVPhysicsSprite* a, KVPhysicsSprite* b) {
        field_->collisionContactDidBegin(a, b, b2Vec2(10, 5), KVPhysicsContact{});
    }
    /// The fan of the multiple powerup launched from position.
    std::vector<Ball*> launchPowerupBalls(engine::Vec2 position) {
        const size_t before = field_->getChildrenCount();
        field_->do_powerup_multiple(position);
        std::vector<Ball*> fan;
        for (size_t i = before; i < field_->getChildrenCount(); ++i) {
            if (auto* b = dynamic_cast<Ball*>(field_->getChildren()[i]);
                b && b->getIsPowerupBall()) {
                fan.push_back(b);
            }
        }
        return fan;
    }

    Ball* lead() const { return field_->getParts().getVolley().getLeadBall(); }
    Ball* gunBall() const { return field_->getParts().getGun().getBall(); }
    /// Runs frames until the volley is over; returns how many ran.
    int runUntilVolleyEnds(int limit = 1200) {
        int n = 0;
        while (field_->getParts().getVolley().isOut() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    /// A touch in the middle of the frame, straight to the field.
    void tap() {
        engine::Touch touch;
        touch.location = touch.startLocation = touch.previousLocation = {360, 640};
        field_->onTouchBegan(&touch);
        field_->onTouchEnded(&touch);
    }

    TraceRecorder trace_;
    RecordingDelegate delegate_;
    engine::Scene* scene_ = nullptr;
    Gameplayb2d* field_ = nullptr;
};
