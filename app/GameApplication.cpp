#include "GameApplication.h"

#include "DevScene.h"

#include "app/KelvoDirector.h"
#include "app/RequiredAssets.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "gameplay/Ball.h"
#include "gameplay/GB2ShapeCache.h"
#include "platform/AdManager.h"
#include "platform/Analytics.h"
#include "platform/GamesService.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

namespace plinkzar {

GameApplication::GameApplication(bool autoplay) : autoplay_(autoplay) {
    DevScene::setRestartsByItself(autoplay);
}

bool GameApplication::applicationDidFinishLaunching() {
    // The launch's steps, but for its first scene: display profile,
    // the fireball animation, the plug-ins, a first rewarded video,
    // silent sign-in, the sounds, the freeze picture.
    auto profile = KelvoDirector::getInstance();
    engine::FileUtils::getInstance().setSearchPaths(profile->getResourceSearchPaths());
    engine::Director::getInstance().setContentScaleFactor(profile->getContentScaleFactor());
    if (!RequiredAssets::check()) {
        return false;
    }
    profile->preload_spine_json_data("spine/fireball/", "fireball", true, true);
    // The field builds its animations and tile outlines through the
    // profile, which the gameplay layer cannot see.
    Ball::setSkeletonFactory([](const std::string& name) {
        return KelvoDirector::getInstance()->get_spine_skeleton_animation("spine/" + name + "/",
                                                                          name, true, true);
    });
    GB2ShapeCache::sharedGB2ShapeCache()->setPtmFactorSource(
        [] { return KelvoDirector::getInstance()->getPhysicsParserPtmFactor(); });
    platform::GamesService::initialise();
    platform::Analytics::initialise();
    platform::AdManager::getInstance()->fetch_VideoAd(platform::WATCH_VIDEO_TYPE_COINS);
    if (KVUserDefault::getInstance()->getBoolForKey("gplayconnected", false)) {
        platform::GamesService::signIn();
    }
    SoundDirector::getInstance()->preload();
    ShopManager::getInstance();
    engine::Director::getInstance().getTextureCache().addImageAsync("powerups/freeze.png", {});
    DevScene* scene = DevScene::create();
    if (!scene) {
        return false;
    }
    engine::Director::getInstance().runWithScene(scene);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
}

void GameApplication::autoplayFrame() {
    if (!autoplay_) {
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    if (auto* scene = dynamic_cast<DevScene*>(director.getRunningScene())) {
        scene->autoplayStep();
    }
}

} // namespace plinkzar
