/*
 * Builds a playable scene and steers it from menu through round and pause to the next scene.
 * createScene makes the layer, gives it the delegate roles and has game_prepare build the
 * children; after that, control arrives through button callbacks, touches, the back key and
 * reports from the field and the platform. The overlay pointers double as the state: a non-null
 * pauseLayer_, gameover_ or shopLayer_ means that overlay is up, so whoever removes one must also
 * null its pointer. leaving_ is set once a replacement exists, and the start, pause, touch and
 * back-key handlers check it.
 */
#include "app/GameScene.h"

#include "app/CoinsAmmountSprite.h"
#include "app/Game.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainMenu.h"
#include "app/OverlayParts.h"
#include "app/PauseLayer.h"
#include "app/TutorialLayer.h"
#include "gameplay/Gameplayb2d.h"
#include "platform/AdManager.h"
#include "platform/GamesService.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"
#include "toolkit/KVButton.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <string>

namespace plinkzar {

namespace {

// The coin counter: its height (× the scene height), its right margin (×
// the scene width), its y (× the scene height) and its touch area.
constexpr float kCounterHeight = 0.03f;
constexpr float kCounterMargin = 0.05f;
constexpr float kCounterY = 0.96f;
constexpr float kCounterTouchArea = 1.25f;

} // namespace

engine::Scene* GameScene::createScene(bool fromMenu, bool startNow) {
    engine::Scene* scene = engine::Scene::create();
    GameScene* layer = GameScene::create();
    if (!scene || !layer) {
        return nullptr;
    }
    // The flag has to be stored before game_prepare, which reads it to decide whether the menu
    // stays visible or the round begins at once.
    layer->set_loadedSceneFromMenu(fromMenu);
    ShopManager::getInstance()->setDelegate(layer);
    platform::AdManager::getInstance()->setDelegate(layer);
    platform::GamesService::setListener(layer);
    scene->addChild(layer);
    layer->game_prepare();
    // Starting needs the field and the HUD, so it comes after game_prepare. replace_scene passes
    // fromMenu as true, so a restart begins here, with the menu built visible and then animated
    // out. With fromMenu false, game_prepare has already asked for the start, and the
    // getIs_started check in gameplay_start turns away a second one.
    if (startNow) {
        layer->didSelect_mainu_start();
    }
    return scene;
}

GameScene* GameScene::create() {
    return engine::createAndInit<GameScene>();
}

bool GameScene::init() {
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("game");
    std::shared_ptr<Game> game = Game::getInstance();
    if (!game->getDidShowLoading()) {
        // The flag is set before the cover is created, so a failed creation is not tried again by
        // a later scene. The cover removes itself through its own action, which is why no pointer
        // to it is kept.
        game->setDidShowLoading(true);
        if (LoadingLayer* loading = LoadingLayer::create()) {
            addChild(loading, LoadingLayer::kZOrder, LoadingLayer::kTag);
            loading->runAction(engine::Sequence::create(
                engine::DelayTime::create(LoadingLayer::kDuration), engine::RemoveSelf::create()));
        }
    }
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode) { onKeyReleased(keyCode); };
    keys->onKeyPressed = [this](int keyCode) { onKeyPressed(keyCode); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keys, this);
    return true;
}

GameScene::~GameScene() {
    // Covers a scene that is destroyed without having left the screen through onExit. Running
    // after onExit as well does no harm, since a role is cleared only while it still points at
    // this object.
    leave_delegate_roles();
}

void GameScene::game_prepare() {
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    addChild(createRectangle(size, kBackgroundColor, centre), kBackgroundZOrder);

    // The visible play area; the overlays keep their transparent container.
    engine::Sprite* area = getContainer();
    area->setColor(kPlayAreaColor);
    area->setOpacity(255);

    // Touches reach the field through the layer's own listener (began to
    // onTouchBegan, ended and cancelled to onTouchEnded), which swallows
    // what it claims.
    field_ = Gameplayb2d::create();
    if (field_) {
        field_->setDelegate(this);
        addChild(field_, kFieldZOrder);
        field_->game_prepare();
    }

    hud_ = HudLayer::create();
    if (hud_) {
        addChild(hud_, kHudZOrder);
        hud_->getPauseButton()->setVoidTouchDownCallback([this] { didSelect_gameplay_pause(); });
    }

    mainMenu_ = MainMenu::create();
    if (mainMenu_) {
        bind_menu_buttons();
        addChild(mainMenu_, kMenuZOrder);
        // Here the round starts while the scene is still being built, so the field and the HUD
        // must be created above this point. The hidden menu still goes through gameplay_start,
        // whose exit callback removes it and clears mainMenu_. The coin counter does not exist yet
        // at this moment; the HUD receives it further down.
        if (!loadedSceneFromMenu) {
            mainMenu_->setVisible(false);
            didSelect_mainu_start();
        }
    }

    coinsCounter_ = createCoinsCounter(size);
    if (coinsCounter_) {
        addChild(coinsCounter_, kCounterZOrder);
        if (hud_) {
            hud_->setCoinsSprite(coinsCounter_);
            hud_->refresh_coins(0);
        }
    }

    refresh_menu_gameover_buttons();
}

CoinsAmmountSprite* GameScene::createCoinsCounter(const engine::Size& sceneSize) {
    CoinsAmmountSprite* counter =
        CoinsAmmountSprite::createWithHeight(sceneSize.height * kCounterHeight);
    if (!counter) {
        return nullptr;
    }
    counter->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the centre, so half the width is taken off to keep the margin at the counter's
    // right edge. In a scene 1000 wide with a counter 120 wide, x is 1000 - 50 - 60 = 890 and the
    // right edge lies at 950.
    const float halfWidth = counter->getBoundingBox().size.width * 0.5f;
    counter->setPosition(sceneSize.width - sceneSize.width * kCounterMargin - halfWidth,
                         sceneSize.height * kCounterY);
    counter->setTouchAreaScale(kCounterTouchArea);
    return counter;
}

void GameScene::bind_menu_buttons() {
    mainMenu_->getPlayButton()->setVoidTouchDownCallback([this] { didSelect_mainu_start(); });
    mainMenu_->getLeaderboardsButton()->setVoidTouchDownCallback(
        [this] { didSelect_menu_leaderboards(); });
    mainMenu_->getShopButton()->setVoidTouchDownCallback([this] { didSelect_menu_shop(); });
    mainMenu_->getRateButton()->setVoidTouchDownCallback([this] { didSelect_menu_rate(); });
    mainMenu_->getTutorialButton()->setVoidTouchDownCallback([this] { didSelect_menu_tutorial(); });
    mainMenu_->getShareButton()->setVoidTouchDownCallback([this] { didSelect_menu_share(); });
}

// --- touches and keys ---------------------------------------------------------

bool GameScene::onTouchBegan(engine::Touch* touch) {
    const float y = touch->getLocation().y;
    const float height = getContentSize().height;
    // Returning true claims the touch even though the field does not see it. With a height of
    // 1000, a touch at y 40 or 960 stops here, while one at 500 goes on to the field.
    if (y < height * kIgnoredEdge || y > height * (1.0f - kIgnoredEdge) || leaving_) {
        return true;
    }
    if (field_) {
        field_->onTouchBegan(touch);
    }
    return true;
}

void GameScene::onTouchEnded(engine::Touch* touch) {
    // Ends are passed on without the edge test, so the field can receive an end whose beginning
    // was held back in onTouchBegan.
    if (field_) {
        field_->onTouchEnded(touch);
    }
}

void GameScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::EventListenerKeyboard::kKeyBack || leaving_) {
        return;
    }
    // The order matters because these states overlap. The shop is tested before the game-over
    // screen, above which it is drawn, so back closes the shop first. The pause overlay is tested
    // before the field, because a paused round still counts as started and would otherwise be
    // paused again instead of resumed. With no overlay up and no round started, back ends the
    // application.
    if (shopLayer_) {
        didSelect_shop_back();
    } else if (gameover_) {
        didSelect_gameover_restart();
    } else if (pauseLayer_) {
        didSelect_pause_continue();
    } else if (field_ && field_->getIs_started()) {
        if (!field_->getIs_gameover()) {
            didSelect_gameplay_pause();
        }
        // Between the round's end and its game-over screen: nothing.
    } else {
        engine::Director::getInstance().end();
    }
}

// --- start, pause, resume -------------------------------------------------------

void GameScene::didSelect_mainu_start() {
    gameplay_start();
}

void GameScene::gameplay_start() {
    // A repeated press on play ends here once the field has started. That matters because
    // mainMenu_ stays set, with its button, until the exit animation has finished.
    if (!field_ || field_->getIs_started() || leaving_) {
        return;
    }
    engine::Trace::event("game_start");
    if (mainMenu_) {
        mainMenu_->animateOnExit([this] {
            if (mainMenu_) {
                mainMenu_->removeFromParent();
                mainMenu_ = nullptr;
            }
        });
    }
    field_->game_start();
    if (hud_) {
        hud_->animate_onGameStart();
    }
}

void GameScene::didSelect_gameplay_pause() {
    // A round that is over (its game-over screen on the way) is not paused.
    if (!field_ || field_->getIs_gameover() || leaving_) {
        return;
    }
    // The field is paused before the overlay check, so a second request while an overlay exists
    // keeps the field paused without stacking another overlay on top.
    field_->setIs_paused(true);
    if (pauseLayer_) {
        return;
    }
    pauseLayer_ = PauseLayer::create();
    if (!pauseLayer_) {
        // Without an overlay there is no continue button to resume with, so the pause is taken
        // back.
        field_->setIs_paused(false);
        return;
    }
    engine::Trace::event("pause");
    addChild(pauseLayer_, kPauseZOrder);
    // The delegate is set before the score label is refreshed, so the overlay can already reach
    // this scene while it fills the label.
    pauseLayer_->setDelegate(this);
    pauseLayer_->refresh_score_label();
    pauseLayer_->getContinueButton()->setVoidTouchDownCallback(
        [this] { didSelect_pause_continue(); });
    pauseLayer_->getMainMenuButton()->setVoidTouchDownCallback(
        [this] { didSelect_pause_main_menu(); });
    pauseLayer_->getLeaderboardsButton()->setVoidTouchDownCallback(
        [this] { didSelect_pause_leaderboards(); });
    pauseLayer_->getRateButton()->setVoidTouchDownCallback([this] { didSelect_pause_rate(); });
}

void GameScene::didSelect_pause_continue() {
    if (!pauseLayer_ || leaving_) {
        return;
    }
    // The field stays paused during the exit animation and resumes in its callback, after the
    // overlay has gone. Until then pauseLayer_ remains set, so the scene still counts as paused.
    pauseLayer_->animateOnExit([this] {
        if (pauseLayer_) {
            pauseLayer_->removeFromParent();
            pauseLayer_ = nullptr;
        }
        if (field_) {
            field_->setIs_paused(false);
        }
        engine::Trace::event("resume");
    });
}

// --- scene changes ----------------------------------------------------------------

void GameScene::didSelect_pause_main_menu() {
    replace_scene(false);
}

void GameScene::didSelect_gameover_main_menu() {
    replace_scene(false);
}

void GameScene::didSelect_gameover_restart() {
    replace_scene(true);
}

void GameScene::replace_scene(bool startNow) {
    if (leaving_) {
        return;
    }
    // The new scene takes the delegate roles inside createScene, while this one is still on
    // screen. When creation fails, createScene returns before touching the roles and leaving_ is
    // still false, so this scene stays fully usable.
    engine::Scene* next = createScene(true, startNow);
    if (!next) {
        return;
    }
    leaving_ = true;
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(kSceneFadeDuration, next));
}

void GameScene::onExit() {
    leave_delegate_roles();
    GameLayer::onExit();
}

void GameScene::leave_delegate_roles() {
    // Each role is compared with this first, because after a replacement it already belongs to the
    // next scene. Clearing it unconditionally would cut that scene off from its reports.
    if (ShopManager::getInstance()->getDelegate() == this) {
        ShopManager::getInstance()->setDelegate(nullptr);
    }
    std::shared_ptr<platform::AdManager> ads = platform::AdManager::getInstance();
    if (ads->getDelegate() == this) {
        ads->setDelegate(nullptr);
    }
    if (platform::GamesService::getListener() == this) {
        platform::GamesService::setListener(nullptr);
    }
}

// --- the field's and the platform's reports ------------------------------------------

void GameScene::gameplay_score_didchange(int score) {
    if (!hud_) {
        return;
    }
    engine::Label* label = hud_->getScoreLabel();
    label->setString(std::to_string(score));
    // The stored best is rewritten in gameplay_gameover, so during a round this compares with the
    // best from before it. With a best of 40, a score of 40 keeps the colour and 41 turns it gold.
    // A best of 0 means there is nothing to beat, so a first round stays plain. The colour is not
    // turned back here.
    const int best = Game::getScore(0);
    if (best > 0 && score > best) {
        label->setColor(kNewBestColor);
    }
}

void GameScene::gameplay_coin_collect(engine::Vec2, float) {
    Game::addCoins(1);
    if (hud_) {
        hud_->refresh_coins(0);
    }
}

void GameScene::shop_item_selected_didchange(SHOP_ITEM) {
    if (hud_) {
        hud_->refresh_coins(0);
    }
    if (field_) {
        field_->refresh_ball_skin();
    }
}

void GameScene::onConnectionStatusChanged(int status) {
    if (status != platform::GamesService::kStatusConnected) {
        return; // the flag is never cleared
    }
    // show_leaderboards_or_sign_in reads this stored flag rather than asking for the current
    // connection, so one successful connection is enough to choose the leaderboards from then on.
    KVUserDefault::getInstance()->setBoolForKey(Game::kGamesServiceKey, true);
    engine::KeyValueStore::getInstance().flush();
}

void GameScene::onScoreSubmitted(const std::string&, long, bool) {}

void GameScene::onAchievementUnlocked(const std::string&) {}

int GameScene::get_high_score() {
    // The stored best lags behind a running round, so the live score is weighed in. With 120
    // stored and 135 in play the result is 135; without a field the stored value stands.
    return std::max(Game::getScore(0), field_ ? field_->getScore() : 0);
}

// --- leaderboards ---------------------------------------------------------------------

void GameScene::didSelect_menu_leaderboards() {
    show_leaderboards_or_sign_in();
}

void GameScene::didSelect_pause_leaderboards() {
    show_leaderboards_or_sign_in();
}

void GameScene::didSelect_gameover_leaderboards() {
    show_leaderboards_or_sign_in();
}

void GameScene::show_leaderboards_or_sign_in() {
    if (KVUserDefault::getInstance()->getBoolForKey(Game::kGamesServiceKey, false)) {
        platform::GamesService::showAllLeaderboards();
    } else {
        platform::GamesService::signIn();
    }
}

} // namespace plinkzar
