// The loading cover over the first menu: dark and deaf to touches until the
// game scene removes it 2.5 s after adding it, the menu showing through its
// last 0.25 s.
#include "app/LoadingLayer.h"

#include "app/MainMenu.h"

#include "OverlayFixture.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

class LoadingLayerTest : public OverlayFixture {
protected:
    void SetUp() override {
        width_ = 270;
        height_ = 480;
        OverlayFixture::SetUp();
        menu_ = MainMenu::create();
        scene_->addChild(menu_, 2);
        menu_->getPlayButton()->setVoidTouchDownCallback([this] { ++played; });
        // As the game scene adds it.
        loading_ = LoadingLayer::create();
        ASSERT_NE(loading_, nullptr);
        scene_->addChild(loading_, LoadingLayer::kZOrder, LoadingLayer::kTag);
        loading_->runAction(engine::Sequence::create(
            engine::DelayTime::create(LoadingLayer::kDuration), engine::RemoveSelf::create()));
        playAt_ = onScreen(menu_->getPlayButton());
        // A point of the play button's gold, right of its icon.
        goldAt_ = playAt_ + engine::Vec2(0.4f * widthOnScreen(menu_->getPlayButton()), 0);
    }
    SDL_Color goldPixel() {
        return pixelAt(static_cast<int>(goldAt_.x), static_cast<int>(goldAt_.y));
    }
    MainMenu* menu_ = nullptr;
    LoadingLayer* loading_ = nullptr;
    engine::Vec2 playAt_;
    engine::Vec2 goldAt_;
    int played = 0;
};

TEST_F(LoadingLayerTest, SwallowsEveryTouchUntilItIsGone) {
    for (int i = 0; i < 148; ++i) { // up to 2.47 s
        frames(1);
        if (i % 10 == 0) {
            tap(playAt_.x, playAt_.y);
        }
    }
    EXPECT_EQ(played, 0);
    EXPECT_TRUE(plays.empty());
    seconds(0.05f);
    ASSERT_EQ(scene_->getChildByTag(LoadingLayer::kTag), nullptr) << "removed at 2.5 s";
    tap(playAt_.x, playAt_.y);
    EXPECT_EQ(played, 1);
}

TEST_F(LoadingLayerTest, ScreenStaysDarkFor225SecondsThenTheMenuShowsThrough) {
    SDL_Color c = goldPixel();
    EXPECT_EQ(c.r, 15);
    EXPECT_EQ(c.g, 15);
    EXPECT_EQ(c.b, 15);
    seconds(2.2f);
    c = goldPixel();
    EXPECT_NEAR(c.r, 15, 1) << "still the cover";
    EXPECT_NEAR(c.g, 15, 1);
    EXPECT_TRUE(loading_->getCover()->isVisible());
    seconds(0.1f); // 2.3 s: cover hidden, background fading out
    EXPECT_FALSE(loading_->getCover()->isVisible());
    c = goldPixel();
    EXPECT_GT(c.r, 15);
    EXPECT_LT(c.r, 252);
    seconds(0.25f); // gone
    c = goldPixel();
    EXPECT_NEAR(c.r, 252, 3);
    EXPECT_NEAR(c.g, 178, 3);
    EXPECT_NEAR(c.b, 0, 3);
}

} // namespace
