/*
 * Hosts one round of the playing field in a scene of its own. init builds the backdrop and the
 * field, routes touches to it and starts the round; the field reports back through the delegate
 * methods, where coins are stored and the end of the round is noted. A scene plays a single round:
 * restart fades to a newly created scene instead of resetting this one. That happens at once or on
 * the next touch, depending on a flag shared by all instances.
 */
#include "DevScene.h"

#include "app/Game.h"
#include "gameplay/Gameplayb2d.h"
#include "platform/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

namespace {

// Touches that start this close to the top or bottom edge are ignored, as
// a phone's edges catch stray touches.
constexpr float kIgnoredEdge = 0.05f;
constexpr float kRestartFade = 0.35f;

// Kept outside the class instances because each restart makes a new scene, which has to follow the
// same setting.
bool g_restartsByItself = false;

} // namespace

void DevScene::setRestartsByItself(bool restarts) {
    g_restartsByItself = restarts;
}

DevScene* DevScene::create() {
    return engine::createAndInit<DevScene>();
}

bool DevScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    setContentSize(size);

    auto* background = engine::LayerColor::create({49, 50, 51, 255}, size.width, size.height);
    addChild(background, 0);

    field_ = Gameplayb2d::create();
    if (!field_) {
        return false;
    }
    field_->setDelegate(this);

    // The play area painted where the field lays itself out.
    engine::Sprite* area = engine::Sprite::create();
    // The field's container is read here, so the field must be created before the painted area,
    // though it is added after it.
    area->setTextureRect(engine::Rect(engine::Vec2(), field_->getContainer()->getContentSize()));
    area->setColor(engine::Color3B{15, 15, 15});
    area->setOpacity(255);
    area->setPosition(size.width / 2, size.height / 2);
    addChild(area, 1);

    // The area and the field share z-order 1, so the order of adding decides: the field draws over
    // the painted area.
    addChild(field_, 1);
    field_->game_prepare();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch even when nothing is done with it, so with swallowing on it
    // goes no further. On a screen 1000 high, touches starting below y = 50 or above y = 950 are
    // claimed and dropped.
    listener->onTouchBegan = [this, size](engine::Touch* touch) {
        float y = touch->getLocation().y;
        if (y < size.height * kIgnoredEdge || y > size.height * (1.0f - kIgnoredEdge)) {
            return true;
        }
        if (over_) {
            restart(); // the next round, until the game-over screen exists
            return true;
        }
        return field_->onTouchBegan(touch);
    };
    listener->onTouchEnded = [this](engine::Touch* touch) { field_->onTouchEnded(touch); };
    // A cancelled touch ends like a lifted one, so the field is not left waiting for an end that
    // will not come.
    listener->onTouchCancelled = [this](engine::Touch* touch) { field_->onTouchEnded(touch); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);

    engine::Trace::event("scene", {{"name", "DevScene"}});
    field_->game_start();
    return true;
}

void DevScene::autoplayStep() {
    if (!field_ || !field_->isReadyToFire()) {
        return;
    }
    // Fakes a tap at the centre of the scene: one touch begins and ends within the same call. It
    // goes straight to the field, past the listener, so the edge and game-over checks there do not
    // apply.
    engine::Touch touch;
    const engine::Size size = getContentSize();
    touch.location = touch.previousLocation = touch.startLocation =
        engine::Vec2(size.width * 0.5f, size.height * 0.5f);
    field_->onTouchBegan(&touch);
    field_->onTouchEnded(&touch);
}

void DevScene::onEnter() {
    engine::Scene::onEnter();
    platform::AdManager::getInstance()->setDelegate(this);
}

void DevScene::onExit() {
    auto ads = platform::AdManager::getInstance();
    // Clears the registration only if it is still this scene's. If another scene has registered in
    // the meantime, its registration stays.
    if (ads->getDelegate() == this) {
        ads->setDelegate(nullptr);
    }
    engine::Scene::onExit();
}

void DevScene::gameplay_coin_collect(engine::Vec2, float) {
    Game::addCoins(1);
}

void DevScene::ad_video_didchange_state(platform::WATCH_VIDEO_TYPE type,
                                        platform::WATCH_VIDEO_STATE state) {
    engine::Trace::event("ad_delegate",
                         {{"type", static_cast<int>(type)}, {"state", static_cast<int>(state)}});
}

void DevScene::gameplay_gameover() {
    // A round can report its end more than once (several tiles reach the
    // line in one frame); it is over once.
    if (over_) {
        return;
    }
    // Set before restart, so that further reports of the same end return early. It also makes the
    // next touch start a new round instead of reaching the field.
    over_ = true;
    engine::log("game over: score %d", field_ ? field_->getScore() : 0);
    if (g_restartsByItself) {
        restart();
    }
}

void DevScene::restart() {
    // This scene can still receive touches or reports while the fade runs; the flag keeps them
    // from starting a second transition.
    if (restarting_) {
        return;
    }
    restarting_ = true;
    if (DevScene* next = DevScene::create()) {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(kRestartFade, next));
    }
}

} // namespace plinkzar
