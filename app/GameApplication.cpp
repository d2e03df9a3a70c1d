/*
 * Starts the game and passes the platform's life-cycle events on to the director. Launching goes
 * in a fixed order: view, search paths, asset check, hooks for the gameplay layer, services, and
 * then the first scene, which relies on all of these. After that the host's calls pause and resume
 * the animation, pause the game on lost focus, or drive the autoplayer. The options choose between
 * the development scene and the game scene, both at launch and in autoplayFrame.
 */
#include "app/GameApplication.h"

#include "app/DevScene.h"
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/KelvoDirector.h"
#include "app/RequiredAssets.h"
#include "gameplay/Ball.h"
#include "gameplay/GB2ShapeCache.h"
#include "platform/AdManager.h"
#include "platform/Analytics.h"
#include "platform/GamesService.h"
#include "progress/KVUserDefault.h"
#include "progress/SoundDirector.h"

#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"

namespace plinkzar {

GameApplication::GameApplication(Options options) : options_(options) {
    // The flag is set here, before launching creates the first scene.
    DevScene::setRestartsByItself(options.autoplay);
}

GameApplication::~GameApplication() = default;

engine::SurfaceAttributes GameApplication::getSurfaceAttributes() const {
    engine::SurfaceAttributes attributes;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

void GameApplication::installView() {
    engine::Director& director = engine::Director::getInstance();
    // A view that is already installed is kept.
    if (director.getView()) {
        return;
    }
    engine::View* view = engine::View::create(kViewName);
    if (!view) {
        view = engine::View::create("");
        if (view) {
            // The fallback view uses its own frame size as the design size, so design units and
            // frame units match one to one.
            view->setDesignResolutionSize(view->getFrameSize(), engine::ResolutionPolicy::ShowAll);
        }
    }
    director.setView(view);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    installView();
    director.setFrameInterval(kFrameInterval);

    std::shared_ptr<KelvoDirector> profile = KelvoDirector::getInstance();
    // The search paths come before the asset check and the preloading below, so that files are
    // looked up in the folders of the chosen profile.
    engine::FileUtils::getInstance().setSearchPaths(profile->getResourceSearchPaths());
    director.setContentScaleFactor(profile->getContentScaleFactor());
    // Ends the launch before any scene exists, and before the launch is counted.
    if (!RequiredAssets::check()) {
        return false;
    }
    profile->preload_spine_json_data("spine/fireball/", "fireball", true, true);
    // The field builds its animations and tile outlines through the
    // profile, which the gameplay layer cannot see.
    Ball::setSkeletonFactory([](const std::string& name) {
        // The name serves as both folder and file: "fireball" gives "spine/fireball/", the folder
        // preloaded above. The profile is fetched on each call, so the hook holds no pointer of
        // its own.
        return KelvoDirector::getInstance()->get_spine_skeleton_animation("spine/" + name + "/",
                                                                          name, true, true);
    });
    GB2ShapeCache::sharedGB2ShapeCache()->setPtmFactorSource(
        [] { return KelvoDirector::getInstance()->getPhysicsParserPtmFactor(); });

    platform::GamesService::initialise();
    platform::Analytics::initialise();
    platform::AdManager::getInstance()->fetch_VideoAd(platform::WATCH_VIDEO_TYPE_COINS);
    // Signs in by itself only when the stored flag says so; without a stored value the default is
    // false.
    if (KVUserDefault::getInstance()->getBoolForKey(Game::kGamesServiceKey, false)) {
        platform::GamesService::signIn();
    }
    SoundDirector::preload_sounds();
    director.getTextureCache().addImageAsync("powerups/freeze.png", {});

    engine::Scene* scene = options_.dev ? DevScene::create() : GameScene::createScene(true, false);
    if (scene) {
        director.runWithScene(scene);
    }
    // Counted after the scene is built, so code that reads the session number during creation gets
    // the previous count, 0 on the very first launch. A launch whose scene failed is counted too.
    countLaunch();
    return scene != nullptr;
}

void GameApplication::countLaunch() {
    // One count per application object, even if this is called again.
    if (counted_) {
        return;
    }
    counted_ = true;
    const int count = Game::getSession() + 1;
    KVUserDefault::getInstance()->setIntegerForKey(Game::kSessionKey, count);
    engine::Trace::event("launch", {{"count", count}});
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
}

void GameApplication::applicationDidLoseFocus() {
    // Null when no game scene is found, and then losing focus does nothing.
    if (GameScene* scene = GameAutoplayer::findGameScene()) {
        scene->pause_on_focus_lost();
    }
}

void GameApplication::autoplayFrame() {
    if (!options_.autoplay) {
        return;
    }
    if (options_.dev) {
        engine::Director& director = engine::Director::getInstance();
        // The cast gives null for a running scene of any other type, and that frame's step is
        // skipped. Steps are also skipped while the animation is stopped, as it is in the
        // background.
        auto* scene = dynamic_cast<DevScene*>(director.getRunningScene());
        if (scene && director.isAnimating()) {
            scene->autoplayStep();
        }
        return;
    }
    if (!autoplayer_) {
        // Made on first use: the host seeds the random source after it made
        // the application.
        autoplayer_ = std::make_unique<GameAutoplayer>(engine::Random::getInstance().getSeed());
    }
    autoplayer_->step();
}

} // namespace plinkzar
