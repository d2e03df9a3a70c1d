// Fixtures for the playing-field tests: the headless engine with a fresh
// writable folder, a trace recorder, and a running scene holding a prepared
// field. The frame is 720 x 1280, so the layout container is 720 wide.
#pragma once

#include "HeadlessEngine.h"
#include "TempFolder.h"
#include "TraceRecorder.h"

#include "gameplay/Gameplayb2d.h"
#include "gameplay/KVPhysicsLayer.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/SoundDirector.h"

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

/// A prepared field in the running scene; the round starts with start().
class FieldTest : public EngineWithData {
protected:
    void SetUp() override {
        EngineWithData::SetUp();
        scene_ = engine::Scene::create();
        field_ = Gameplayb2d::create();
        ASSERT_NE(field_, nullptr);
        scene_->addChild(field_, 1);
        field_->game_prepare();
        engine::Director::getInstance().runWithScene(scene_);
        frames(1); // the scene becomes the running one
    }

    void start() { field_->game_start(); }

    /// A touch in the middle of the frame, straight to the field.
    void tap() {
        engine::Touch touch;
        touch.location = touch.startLocation = touch.previousLocation = {360, 640};
        field_->onTouchBegan(&touch);
        field_->onTouchEnded(&touch);
    }

    TraceRecorder trace_;
    engine::Scene* scene_ = nullptr;
    Gameplayb2d* field_ = nullptr;
};
