// Fixture for widget and screen tests: the headless engine at a chosen frame
// size with a writable folder of its own (sound effects on), the built
// pictures of the "HD" size class, a silent audio engine whose play calls
// are recorded, a trace recorder and a running scene to put widgets in.
// Touches go through the engine's dispatcher, as the host sends them.
#pragma once

#include "HeadlessEngine.h"
#include "TraceRecorder.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/SoundDirector.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The game's names, in whichever of its headers they are declared.
namespace plinkzar {}
using namespace plinkzar;

class WidgetFixture : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plinkzar-widget-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(dir_);
        files.setResourceRoot(std::string(PLINKZAR_BINARY_DIR) + "/assets");
        files.setSearchPaths({"HD"});
        engine::KeyValueStore::getInstance().setFilePath("");
        SoundDirector::setSound(true);
        audio().init(true);
        audio().setPlayObserver(
            [this](const std::string& path, bool, float, float, float) { plays.push_back(path); });
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        frames(1); // the scene becomes the running one
    }
    void TearDown() override {
        audio().setPlayObserver(nullptr);
        audio().stopAllEffects();
        HeadlessEngine::TearDown();
        engine::KeyValueStore::getInstance().setFilePath("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
    static engine::EventDispatcher& input() {
        return engine::Director::getInstance().getEventDispatcher();
    }
    void down(float x, float y, int id = 0) { input().dispatchTouchBegan(id, {x, y}); }
    void move(float x, float y, int id = 0) { input().dispatchTouchMoved(id, {x, y}); }
    void up(float x, float y, int id = 0) { input().dispatchTouchEnded(id, {x, y}); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    /// Runs frames for the given seconds of the engine clock.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    TraceRecorder trace_;
    engine::Scene* scene_ = nullptr;
    std::vector<std::string> plays;
    std::string dir_;
};
