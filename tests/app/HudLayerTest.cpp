// The HUD and the coin counter: hidden until play starts (the counter shown
// all along), shown at the start, bar and score hidden at game over, and the
// counter kept right-aligned as its number grows.
#include "app/HudLayer.h"

#include "app/CoinsAmmountSprite.h"
#include "app/Game.h"

#include "OverlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

// Puts the layer and the counter side by side on the scene. The layer is only told about the
// counter through setCoinsSprite(), so the counter outlives the layer when that is removed.
class HudLayerTest : public OverlayFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp so that the size holds when the layer and the counter are
        // built.
        width_ = 540;
        height_ = 960;
        OverlayFixture::SetUp();
        hud_ = HudLayer::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(hud_, nullptr);
        scene_->addChild(hud_, 20);
        counter_ = CoinsAmmountSprite::createWithHeight(0.03f * 960);
        ASSERT_NE(counter_, nullptr);
        counter_->setAnchorPoint({0.5f, 0.5f});
        scene_->addChild(counter_, 99);
        hud_->setCoinsSprite(counter_);
        // A delay of 0 puts the stored balance into the counter at once, before any frame has run.
        hud_->refresh_coins(0);
    }
    // The counter is anchored at its centre, so its right edge lies half its width further on. The
    // tests expect it at 0.95 * 540 = 513.
    float counterRightEdge() const { return onScreen(counter_).x + widthOnScreen(counter_) / 2; }
    HudLayer* hud_ = nullptr;
    CoinsAmmountSprite* counter_ = nullptr;
};

TEST_F(HudLayerTest, BeforePlayOnlyTheCounterShows) {
    // Before play the bar and the score are hidden through their opacity and not through
    // visibility. The end of the game uses visibility instead.
    EXPECT_EQ(hud_->getTopBar()->getOpacity(), 0);
    EXPECT_EQ(hud_->getScoreLabel()->getOpacity(), 0);
    EXPECT_EQ(hud_->getPauseButton()->getContentSprite()->getOpacity(), 0);
    EXPECT_FALSE(hud_->getPauseButton()->isActive());
    EXPECT_TRUE(counter_->isVisible());
    EXPECT_EQ(counter_->getCoinsLabel()->getString(), "0");
    EXPECT_EQ(counter_->getCoinsLabel()->getOpacity(), 255);
    EXPECT_EQ(counter_->getCoinSprite()->getOpacity(), 255);
    int pauses = 0;
    hud_->getPauseButton()->setVoidTouchDownCallback([&] { ++pauses; });
    // An invisible button could still take touches. Being inactive is what keeps this tap from
    // pausing a game that has not begun.
    tapButton(hud_->getPauseButton());
    EXPECT_EQ(pauses, 0);
}

TEST_F(HudLayerTest, StartShowsBarAtOnceAndFadesInScoreAndPause) {
    hud_->animate_onGameStart();
    EXPECT_EQ(hud_->getTopBar()->getOpacity(), 255);
    EXPECT_TRUE(hud_->getPauseButton()->isActive());
    seconds(0.15f);
    EXPECT_EQ(hud_->getScoreLabel()->getOpacity(), 255);
    EXPECT_EQ(hud_->getPauseButton()->getContentSprite()->getOpacity(), 255);
    int pauses = 0;
    hud_->getPauseButton()->setVoidTouchDownCallback([&] { ++pauses; });
    tapButton(hud_->getPauseButton());
    EXPECT_EQ(pauses, 1);
    EXPECT_NE(TraceRecorder::events("button").at(0).find("\"name\":\"pause\""), std::string::npos);

    hud_->animate_onGameEnd(true);
    EXPECT_FALSE(hud_->getTopBar()->isVisible());
    EXPECT_FALSE(hud_->getScoreLabel()->isVisible());
    EXPECT_TRUE(hud_->getPauseButton()->isVisible()) << "left under the game-over screen";
}

TEST_F(HudLayerTest, CounterGrowsLeftByOneDigitAndStaysRightAligned) {
    // This changes the stored balance alone; the counter shows it once refresh_coins() is called.
    Game::addCoins(9);
    hud_->refresh_coins(0);
    EXPECT_EQ(counter_->getCoinsLabel()->getString(), "9");
    const float nine = widthOnScreen(counter_);
    const float nineLabel = counter_->getCoinsLabel()->getContentSize().width;
    EXPECT_NEAR(counterRightEdge(), 0.95f * 540, 0.5);
    Game::addCoins(1);
    hud_->refresh_coins(0);
    EXPECT_EQ(counter_->getCoinsLabel()->getString(), "10");
    // Wider by what the number grew, a digit's width: the coin and the gap
    // stay as they were.
    const float grown = counter_->getCoinsLabel()->getContentSize().width - nineLabel;
    // Makes sure that the label really grew. The counter is 28.8 high, so one more digit has to
    // add more than 5.76.
    EXPECT_GT(grown, 0.2f * counter_->getCoinHeight());
    EXPECT_NEAR(widthOnScreen(counter_) - nine, grown, 0.01);
    // The wider counter keeps its right edge at 513, so its centre must have moved left by half of
    // the growth.
    EXPECT_NEAR(counterRightEdge(), 0.95f * 540, 0.5);
    EXPECT_NEAR(onScreen(counter_).y, 0.96f * 960, 0.5);
}

TEST_F(HudLayerTest, DelayedRefreshWaitsAndDiesWithTheLayer) {
    Game::addCoins(5);
    hud_->refresh_coins(0.5f);
    // 0.45 s is just short of the delay and still shows the old number. The next 0.1 s passes it.
    seconds(0.45f);
    EXPECT_EQ(counter_->getCoinsLabel()->getString(), "0");
    seconds(0.1f);
    EXPECT_EQ(counter_->getCoinsLabel()->getString(), "5");

    Game::addCoins(5);
    hud_->refresh_coins(0.5f);
    hud_->removeFromParent();
    seconds(1);
    // The balance is 10 by now, but the pending refresh belonged to the removed layer and went
    // with it, so the counter stays at 5.
    EXPECT_EQ(counter_->getCoinsLabel()->getString(), "5");
}

TEST_F(HudLayerTest, CounterLaysOutNumberThenCoin) {
    counter_->setCoins(1234, false);
    const float h = counter_->getCoinHeight();
    EXPECT_FLOAT_EQ(h, 0.03f * 960);
    engine::Label* label = counter_->getCoinsLabel();
    engine::Sprite* coin = counter_->getCoinSprite();
    const float b = counter_->getContentSize().width;
    // The content is as wide as the number, the coin and a gap of a quarter of the height, here
    // 0.25 * 28.8 = 7.2.
    EXPECT_NEAR(b, label->getContentSize().width + coin->getBoundingBox().size.width + 0.25f * h,
                0.01);
    EXPECT_EQ(label->getPosition(), engine::Vec2(0, h / 2));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
    // The coin hangs from the right edge and the label from the left, so a longer number widens
    // the gap's left side only.
    EXPECT_EQ(coin->getPosition(), engine::Vec2(b, h / 2));
    EXPECT_EQ(coin->getAnchorPoint(), engine::Vec2(1, 0.515f));
    EXPECT_NEAR(coin->getBoundingBox().size.height, h, 0.01);
    EXPECT_EQ(coin->getColor(), (engine::Color3B{252, 178, 0}));
    EXPECT_FALSE(counter_->getXSprite()->isVisible());
    EXPECT_EQ(counter_->getContentSprite()->getContentSize(), engine::Size(b, h));
    EXPECT_EQ(counter_->getContentSprite()->getPosition(), engine::Vec2(b / 2, h / 2));
    // The counter and its content sprite are themselves transparent, while the label and the coin
    // keep an opacity of their own.
    EXPECT_EQ(counter_->getContentSprite()->getOpacity(), 0);
    EXPECT_EQ(counter_->getOpacity(), 0);
}

} // namespace
