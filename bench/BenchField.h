// A prepared playing field in a running scene, for the field benchmarks: the
// build's assets of the middle size class, a writable folder of its own
// (removed afterwards), a 540 x 960 frame with a renderer and the sound
// effects switched on, as a player has them (the audio engine is the silent
// one). The renderer is what makes textures: without one every picture
// would be decoded anew at each use and show as an empty sprite of no size,
// which is not the game. It is made once per process and kept, with the
// textures it loaded, so a benchmark that builds several fields in turn
// loads each picture once. One frame has
// run, so the field is laid out; what the round starts with is left to each
// benchmark (startEmpty gives a started round with nothing on the board).
#pragma once

#include "OffscreenFrame.h"
#include "gameplay/Gameplayb2d.h"
#include "progress/SoundDirector.h"

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <string>

namespace plinkzar {

/// Fires when the field would take a touch as a volley: a touch in the
/// middle of the frame, as the autoplayer gives it.
inline void fireWhenReady(Gameplayb2d* field) {
    if (field->isReadyToFire()) {
        engine::Touch touch;
        touch.location = touch.previousLocation = touch.startLocation = {270, 480};
        field->onTouchBegan(&touch);
    }
}

class BenchField {
public:
    explicit BenchField(const std::string& name) {
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(std::string(PLINKZAR_BINARY_DIR) + "/assets");
        files.setSearchPaths({"HD"});
        dir_ = (std::filesystem::temp_directory_path() / ("plinkzar-bench-" + name)).string() + "/";
        files.setWritablePath(dir_);
        engine::KeyValueStore::getInstance().setFilePath("");
        SoundDirector::setSoundEffectsOn(true);
        sharedFrame();
        auto& director = engine::Director::getInstance();
        director.reset();
        scene_.reset(engine::Scene::create());
        field = Gameplayb2d::create();
        scene_->addChild(field, 1);
        field->game_prepare();
        director.runWithScene(scene_.get());
        director.mainLoop(1.0f / 60.0f);
    }
    ~BenchField() {
        engine::Director::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchField(const BenchField&) = delete;

    /// Starts the round and clears the board again, so that the field holds
    /// only what a benchmark puts there: the descent adds no pattern to an
    /// empty board, and the first tap lets the board move.
    void startEmpty() {
        field->game_start();
        field->getParts().getBoard().removeAllFieldObjects();
    }
    BenchField& operator=(const BenchField&) = delete;

    Gameplayb2d* field = nullptr;

private:
    static OffscreenFrame& sharedFrame() {
        static OffscreenFrame frame(540, 960);
        return frame;
    }

    engine::RefPtr<engine::Scene> scene_;
    std::string dir_;
};

} // namespace plinkzar
