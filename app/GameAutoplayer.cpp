#include "app/GameAutoplayer.h"

#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainMenu.h"
#include "app/PauseLayer.h"
#include "app/TutorialLayer.h"
#include "gameplay/Gameplayb2d.h"
#include "platform/WatchVideo.h"
#include "toolkit/KVButton.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

namespace plinkzar {

namespace {

// Where a finger taps the field to fire: a box in the middle of the screen,
// clear of the HUD and the edges (fractions of the screen).
constexpr float kFieldLeft = 0.2f;
constexpr float kFieldRight = 0.8f;
constexpr float kFieldBottom = 0.3f;
constexpr float kFieldTop = 0.7f;
// A continue video whose outcome never comes is given up with the back key
// after this many frames.
constexpr int kVideoPatience = 1200;

engine::EventDispatcher& input() {
    return engine::Director::getInstance().getEventDispatcher();
}

} // namespace

GameAutoplayer::GameAutoplayer(uint64_t seed)
    : random_(static_cast<std::mt19937::result_type>(seed)) {}

GameScene* GameAutoplayer::findGameScene() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (!running || dynamic_cast<engine::TransitionFade*>(running)) {
        return nullptr;
    }
    for (engine::Node* child : running->getChildren()) {
        if (auto* scene = dynamic_cast<GameScene*>(child)) {
            return scene;
        }
    }
    return nullptr;
}

void GameAutoplayer::step() {
    if (!engine::Director::getInstance().isAnimating() ||
        engine::Application::getInstance().isInBackground()) {
        return;
    }
    GameScene* scene = findGameScene();
    if (!scene || scene->isLeaving() || !scene->getField() ||
        scene->getChildByTag(LoadingLayer::kTag)) {
        return;
    }
    if (scene != scene_) {
        scene_ = scene;
        menuCounted_ = false;
        roundCounted_ = false;
        volleys_ = 0;
        pausedThisRound_ = false;
        aimFrames_ = -1;
        waitingFrames_ = 0;
    }
    if (scene->getField()->getIs_started() && !roundCounted_) {
        roundCounted_ = true;
        ++rounds_;
    }
    if (TutorialLayer* tutorial = scene->getTutorialLayer()) {
        pressWhenSettled(tutorial->getGotItButton(), kReadingFrames);
    } else if (PauseLayer* pause = scene->getPauseLayer()) {
        if (++pausedFrames_ >= kPauseFrames) {
            pressWhenSettled(pause->getContinueButton());
        }
    } else if (scene->getGameover()) {
        playGameover(scene);
    } else if (!scene->getField()->getIs_started()) {
        playMenu(scene);
    } else {
        playRound(scene);
    }
}

void GameAutoplayer::playMenu(GameScene* scene) {
    MainMenu* menu = scene->getMainMenu();
    if (!menu) {
        return;
    }
    if (!menuCounted_) {
        menuCounted_ = true;
        ++menuVisits_;
        tutorialSeen_ = false;
    }
    // Every second visit takes a look at the tutorial first.
    if (menuVisits_ % 2 == 0 && !tutorialSeen_) {
        if (pressWhenSettled(menu->getTutorialButton())) {
            tutorialSeen_ = true;
        }
        return;
    }
    pressWhenSettled(menu->getPlayButton());
}

void GameAutoplayer::playRound(GameScene* scene) {
    Gameplayb2d* field = scene->getField();
    if (field->getIs_gameover() || field->getIs_paused()) {
        aimFrames_ = -1;
        return;
    }
    HudLayer* hud = scene->getHud();
    if (volleys_ >= kPauseAfterVolleys && !pausedThisRound_ && hud) {
        if (pressWhenSettled(hud->getPauseButton())) {
            pausedThisRound_ = true;
            pausedFrames_ = 0;
        }
        return;
    }
    if (!field->isReadyToFire()) {
        return;
    }
    if (aimFrames_ < 0) {
        aimFrames_ = std::uniform_int_distribution<int>(0, kMaxAimFrames)(random_);
    }
    if (aimFrames_-- > 0) {
        return;
    }
    const engine::Size size = scene->getContentSize();
    std::uniform_real_distribution<float> across(kFieldLeft, kFieldRight);
    std::uniform_real_distribution<float> up(kFieldBottom, kFieldTop);
    const float x = across(random_);
    const float y = up(random_);
    tap({size.width * x, size.height * y});
    ++volleys_;
}

void GameAutoplayer::playGameover(GameScene* scene) {
    Gameover* gameover = scene->getGameover();
    switch (gameover->getState()) {
    case Gameover::State::Offering:
        waitingFrames_ = 0;
        pressWhenSettled(rounds_ % 2 == 0 ? gameover->getContinueButton()
                                          : gameover->getNothanksButton());
        break;
    case Gameover::State::WaitingForVideo:
        // The video plays over everything; its outcome comes by itself.
        if (++waitingFrames_ > kVideoPatience) {
            waitingFrames_ = 0;
            input().dispatchKeyReleased(engine::EventListenerKeyboard::kKeyBack);
        }
        break;
    case Gameover::State::Buttons:
        if (rounds_ % kCoinsVideoEvery == kCoinsVideoRound && videoScreen_ != gameover) {
            if (pressWhenSettled(gameover->getVideButtonButton())) {
                videoScreen_ = gameover;
            }
            break;
        }
        if (scene->getRequestedVideo() != platform::WATCH_VIDEO_TYPE_NONE ||
            scene->getNumberOfRunningActions() > 0) {
            break; // the video plays, or its reward is on its way
        }
        pressWhenSettled(rounds_ % kMainMenuEvery == 0 ? gameover->getMainMenuButton()
                                                       : gameover->getRestartButton(),
                         videoScreen_ == gameover ? kRewardFrames : kButtonDelay);
        break;
    default:
        break; // the screen is still on its way in
    }
}

bool GameAutoplayer::pressable(const KVButton* button) {
    return button && button->isActive() && button->isRunning() && button->isVisibleInTree();
}

bool GameAutoplayer::pressWhenSettled(KVButton* button, int delay) {
    if (button != awaited_) {
        awaited_ = button;
        settled_ = 0;
    }
    if (!pressable(button)) {
        settled_ = 0;
        return false;
    }
    if (++settled_ < delay) {
        return false;
    }
    awaited_ = nullptr;
    settled_ = 0;
    tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    return true;
}

void GameAutoplayer::tap(engine::Vec2 point) {
    input().dispatchTouchBegan(0, point);
    input().dispatchTouchEnded(0, point);
}

} // namespace plinkzar
