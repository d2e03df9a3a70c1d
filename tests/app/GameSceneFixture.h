// Fixture for the game scene: the overlays' fixture on a 540 x 960 phone with
// the desktop stand-ins of the platform installed (the rewarded-video
// service, the games service and analytics, writing into the fixture's
// folder), and helpers that start a scene, end its round with a chosen score
// and make a video ready, as the host would.
#pragma once

#include "OverlayFixture.h"

#include "app/CoinsAmmountSprite.h"
#include "app/Game.h"
#include "app/GameAutoplayer.h"
#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainMenu.h"
#include "gameplay/Gameplayb2d.h"
#include "platform/AdManager.h"
#include "platform/GamesService.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/HostReports.h"
#include "progress/KVUserDefault.h"

#include "engine/director/Director.h"
#include "engine/input/EventListener.h"

#include <string>

class GameSceneFixture : public OverlayFixture {
protected:
    void SetUp() override {
        width_ = 540;
        height_ = 960;
        OverlayFixture::SetUp();
        platform::desktop::DesktopPlatform::Options options;
        options.writablePath = dir_;
        platform_ = &platform::desktop::DesktopPlatform::install(options);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        platform::desktop::DesktopPlatform::uninstall();
        OverlayFixture::TearDown();
    }

    /// Runs a fresh game scene as the first scene; with the cover as the
    /// process's first scene shows it. Returns the scene's layer.
    GameScene* startScene(bool withCover = false, bool startNow = false) {
        Game::getInstance()->setDidShowLoading(!withCover);
        engine::Director::getInstance().replaceScene(GameScene::createScene(true, startNow));
        frames(1);
        return scene();
    }
    /// The game scene on screen (null during a fade).
    static GameScene* scene() { return GameAutoplayer::findGameScene(); }
    Gameplayb2d* field() { return scene()->getField(); }

    /// Starts play, as the play button does.
    void play() {
        scene()->didSelect_mainu_start();
        frames(1);
    }
    /// Ends the round with this score and waits for the game-over screen.
    void endRound(int score) {
        field()->setScore(score);
        field()->game_over();
        seconds(Gameplayb2d::kGameoverDelay + 0.05f);
    }
    /// The host reports a video ready (it is, for the desktop service too).
    static void videoReady() { report("available"); }
    /// A host report, as an input script gives it ("completed" ...).
    static void report(const std::string& state) {
        platform::desktop::handleHostReport({"video", state});
    }
    static int storedCoins() {
        return KVUserDefault::getInstance()->getIntegerForKey(Game::kCoinsKey, 0);
    }
    static void back() { input().dispatchKeyReleased(engine::EventListenerKeyboard::kKeyBack); }
    /// Taps the point at fractions (fx, fy) of the screen.
    void tapAt(float fx, float fy) { tap(fx * width_, fy * height_); }

    platform::desktop::DesktopPlatform* platform_ = nullptr;
};
