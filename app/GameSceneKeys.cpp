// GameScene: a keyboard's shortcuts and the loss of the window's focus.
#include "app/GameScene.h"

#include "app/MainMenu.h"
#include "app/OverlayParts.h"
#include "app/PauseLayer.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace plinkzar {

namespace {

// A round being played, with nothing over the field that takes the touches.
bool playing(Gameplayb2d* field, bool covered) {
    return field && field->getIs_started() && !field->getIs_gameover() && !field->getIs_paused() &&
           !covered;
}

} // namespace

void GameScene::onKeyPressed(int keyCode) {
    if (leaving_) {
        return;
    }
    const bool covered = pauseLayer_ || gameover_ || shopLayer_ || tutorialLayer_;
    switch (keyCode) {
    case engine::EventListenerKeyboard::kKeySpace:
        if (playing(field_, covered)) {
            // The same way in as a finger on the middle of the field.
            engine::Touch touch;
            const engine::Size size = getContentSize();
            touch.location = touch.previousLocation = touch.startLocation =
                engine::Vec2(size.width * 0.5f, size.height * 0.5f);
            onTouchBegan(&touch);
            onTouchEnded(&touch);
        }
        break;
    case engine::EventListenerKeyboard::kKeyP:
        if (pauseLayer_) {
            didSelect_pause_continue();
        } else if (playing(field_, covered)) {
            didSelect_gameplay_pause();
        }
        break;
    case engine::EventListenerKeyboard::kKeyM:
        if (mainMenu_) {
            mainMenu_->didSelect_soundButton();
        } else if (pauseLayer_) {
            pauseLayer_->didSelect_soundButton();
        } else {
            toggleSound();
        }
        break;
    default:
        break;
    }
}

void GameScene::pause_on_focus_lost() {
    const bool covered = pauseLayer_ || gameover_ || shopLayer_ || tutorialLayer_;
    if (!leaving_ && playing(field_, covered)) {
        didSelect_gameplay_pause();
    }
}

} // namespace plinkzar
