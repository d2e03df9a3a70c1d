// Overlays built where no picture can be found: each missing picture is
// logged once by name, every button still has its size and place, and the
// screen draws without trouble.
#include "app/CoinsAmmountSprite.h"
#include "app/HudLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainMenu.h"
#include "app/PauseLayer.h"
#include "app/TutorialLayer.h"

#include "OverlayFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class OverlayMissingPicturesTest : public OverlayFixture {
protected:
    void SetUp() override {
        width_ = 540;
        height_ = 960;
        OverlayFixture::SetUp();
        // The writable folder holds no picture at all.
        engine::FileUtils::getInstance().setResourceRoot(dir_);
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        OverlayFixture::TearDown();
    }
    size_t linesNaming(const std::string& file) const {
        return std::count_if(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find(file) != std::string::npos;
        });
    }
    std::vector<std::string> logged;
};

TEST_F(OverlayMissingPicturesTest, ButtonsKeepTheirSizeAndPlaceAndEachFileIsNamedOnce) {
    MainMenu* menu = MainMenu::create();
    PauseLayer* pause = PauseLayer::create();
    TutorialLayer* tutorial = TutorialLayer::create();
    HudLayer* hud = HudLayer::create();
    LoadingLayer* loading = LoadingLayer::create();
    CoinsAmmountSprite* counter = CoinsAmmountSprite::createWithHeight(0.03f * 960);
    ASSERT_TRUE(menu && pause && tutorial && hud && loading && counter);
    for (engine::Node* overlay : std::vector<engine::Node*>{menu, pause, tutorial, hud, counter}) {
        scene_->addChild(overlay);
    }
    hud->setCoinsSprite(counter);
    hud->refresh_coins(0);

    EXPECT_EQ(linesNaming("menu/btn_play.png"), 1u);
    EXPECT_EQ(linesNaming("menu/button_leaderboards.png"), 1u) << "menu and pause share it";
    EXPECT_EQ(linesNaming("coins/coin.png"), 1u);

    const float wc = menu->getContainer()->getContentSize().width;
    KVButton* play = menu->getPlayButton();
    EXPECT_NEAR(widthOnScreen(play), 0.5f * wc, 0.01);
    EXPECT_NEAR(onScreen(play).y, 0.425f * 960, 0.01);
    EXPECT_NEAR(widthOnScreen(pause->getRateButton()), 0.125f * wc, 0.01);
    EXPECT_NEAR(heightOnScreen(hud->getPauseButton()), 0.035f * 960, 0.01);
    EXPECT_NEAR(widthOnScreen(tutorial->getGotItButton()), 0.5f * wc, 0.01);

    int played = 0;
    play->setVoidTouchDownCallback([&] { ++played; });
    tutorial->removeFromParent();
    pause->removeFromParent();
    // Without a picture a button is as high as it is wide: play's upper
    // part lies above the share button's square.
    tap(onScreen(play).x, onScreen(play).y + 0.4f * widthOnScreen(play));
    EXPECT_EQ(played, 1);
    hud->animate_onGameStart();
    seconds(0.5f);
    pixelAt(0, 0); // draws
}

} // namespace
