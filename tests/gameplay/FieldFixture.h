// Fixtures for the playing-field tests: the headless engine with a fresh
// writable folder, a trace recorder, and a running scene holding a prepared
// field. The frame is 720 x 1280, so the layout container is 720 wide.
#pragma once

#include "../engine/HeadlessEngine.h"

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
#include <string>
#include <vector>

namespace plinkzar {

/// Trace lines seen while a TraceRecorder lives.
class TraceRecorder {
public:
    TraceRecorder() {
        lines().clear();
        engine::Trace::setObserver(&TraceRecorder::record);
    }
    ~TraceRecorder() { engine::Trace::setObserver(nullptr); }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
    /// Lines of this event ("\"event\":\"name\"").
    static std::vector<std::string> events(const std::string& name) {
        std::vector<std::string> out;
        std::string key = "\"event\":\"" + name + "\"";
        for (const std::string& line : lines()) {
            if (line.find(key) != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

private:
    static void record(const std::string& line) { lines().push_back(line); }
};

/// The headless engine with a writable folder of its own.
class EngineWithData : public HeadlessEngine {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        HeadlessEngine::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plinkzar-field-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        engine::FileUtils::getInstance().setWritablePath(dir_);
        engine::KeyValueStore::getInstance().setFilePath("");
        SoundDirector::setSoundEffectsOn(true);
        KVPhysicsLayer::reset_step_accumulator();
    }
    void TearDown() override {
        HeadlessEngine::TearDown();
        engine::KeyValueStore::getInstance().setFilePath("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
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
        engine::Director::getInstance().runWithScene(scene_);
        frames(1); // the scene becomes the running one
    }

    void start() { field_->game_start(); }
    /// The round started, one frame run (the gun reloads), a volley fired.
    void start_and_fire() {
        start();
        frames(1);
        tap();
    }

    Ball* lead() const { return field_->getParts().getVolley().getLeadBall(); }
    Ball* gunBall() const { return field_->getParts().getGun().getBall(); }
    /// Runs frames until the volley is over; returns how many ran.
    int run_until_volley_ends(int limit = 1200) {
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
    engine::Scene* scene_ = nullptr;
    Gameplayb2d* field_ = nullptr;
};

} // namespace plinkzar
