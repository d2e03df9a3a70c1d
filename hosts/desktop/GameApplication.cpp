/*
 * Launches the game's services with DevScene as the first scene, and connects the desktop host to
 * it. The frame hook and the launch meet only through the Director: the hook asks it for the
 * running scene on each call. Going to the background stops the Director's animation and coming
 * back starts it again.
 */
#include "GameApplication.h"

#include "DesktopHost.h"
#include "DevScene.h"

#include "app/KelvoDirector.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

namespace desktop {

namespace {

// The game's launch on the desktop, with the development scene as its
// first scene until the game scene exists.
class DevApp : public engine::ApplicationDelegate {
public:
    // The search paths and the scale factor are set before sounds are preloaded and the scene is
    // created, so both already run with them. Returning false means no scene was handed to the
    // Director.
    bool applicationDidFinishLaunching() override {
        auto profile = KelvoDirector::getInstance();
        engine::FileUtils::getInstance().setSearchPaths(profile->getResourceSearchPaths());
        engine::Director::getInstance().setContentScaleFactor(profile->getContentScaleFactor());
        SoundDirector::getInstance()->preload();
        ShopManager::getInstance();
        DevScene* scene = DevScene::create();
        if (!scene) {
            return false;
        }
        engine::Director::getInstance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance().startAnimation();
    }
};

} // namespace

std::unique_ptr<engine::ApplicationDelegate> makeGameApplication(const HostOptions& options,
                                                                 DesktopHost& host) {
    if (options.autoplay) {
        // The scene is looked up anew every frame because it can be replaced during a run; a frame
        // in which another kind of scene runs is skipped.
        host.setFrameHook([](int64_t) {
            engine::Director& director = engine::Director::getInstance();
            if (auto* scene = dynamic_cast<DevScene*>(director.getRunningScene())) {
                scene->autoplayStep();
            }
        });
    }
    host.setHostReportHandler([](const std::vector<std::string>& words) {
        engine::log("host report ignored by the development scene: %s",
                    words.empty() ? "" : words.front().c_str());
        return false;
    });
    return std::make_unique<DevApp>();
}

} // namespace desktop
