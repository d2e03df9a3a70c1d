// The tutorial: it fades in at once and its got-it button pulses between
// 0.5 and 0.53 container widths.
#include "app/TutorialLayer.h"

#include "OverlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the tutorial alone on a 720 x 1280 scene and steps it frame by frame, reading opacities and
// on-screen widths as its actions play. Each test starts from a fresh layer that has not yet run a
// frame.
class TutorialLayerTest : public OverlayFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        OverlayFixture::SetUp();
        tutorial_ = TutorialLayer::create();
        ASSERT_NE(tutorial_, nullptr);
        scene_->addChild(tutorial_, 999);
        wc_ = tutorial_->getContainer()->getContentSize().width;
    }
    TutorialLayer* tutorial_ = nullptr;
    // Width of the tutorial's container, the unit in which the button's widths are checked.
    float wc_ = 0;
};

TEST_F(TutorialLayerTest, PartsFadeInAtOnce) {
    // Read before any frame runs, so this is the opacity the fade starts from.
    EXPECT_EQ(tutorial_->getHeadingLabel()->getOpacity(), 0);
    EXPECT_EQ(tutorial_->getHeadingLabel()->getString(), "TUTORIAL");
    seconds(0.125f);
    EXPECT_EQ(tutorial_->getHeadingLabel()->getOpacity(), 255);
    EXPECT_EQ(tutorial_->getTutorialPicture()->getOpacity(), 255);
    EXPECT_EQ(tutorial_->getGotItButton()->getContentSprite()->getOpacity(), 255);
    EXPECT_EQ(tutorial_->getBg()->getColor(), (engine::Color3B{15, 15, 15}));
    EXPECT_EQ(tutorial_->getBg()->getOpacity(), 255);
}

TEST_F(TutorialLayerTest, GotItPulsesForEverBetweenItsTwoWidths) {
    KVButton* gotIt = tutorial_->getGotItButton();
    EXPECT_NEAR(widthOnScreen(gotIt), 0.5f * wc_, 0.5);
    float widest = 0;
    // Starts above any real width, so the first frame replaces it.
    float narrowest = 1e9f;
    for (int i = 0; i < 3 * 72; ++i) { // three pulses of 1.2 s
        frames(1);
        widest = std::max(widest, widthOnScreen(gotIt));
        narrowest = std::min(narrowest, widthOnScreen(gotIt));
        // Index 35 is reached after 36 frames, which is 0.6 s at 60 frames a second: half a pulse.
        if (i == 35) {
            EXPECT_NEAR(widthOnScreen(gotIt), 0.53f * wc_, 0.5) << "wide at 0.6 s";
        }
        if (i == 71) {
            EXPECT_NEAR(widthOnScreen(gotIt), 0.5f * wc_, 0.5) << "back at 1.2 s";
        }
    }
    // The extremes over all 216 frames catch an overshoot between the two sampled moments.
    EXPECT_NEAR(widest, 0.53f * wc_, 0.5);
    EXPECT_NEAR(narrowest, 0.5f * wc_, 0.5);
}

TEST_F(TutorialLayerTest, GotItFiresUnderItsNameAndMayRemoveTheTutorial) {
    KVButton* gotIt = tutorial_->getGotItButton();
    // The button's own callback takes its parent out of the scene, so the tap must survive losing
    // the layer; afterwards only the trace and the scene are read.
    gotIt->setVoidTouchDownCallback([this] { tutorial_->removeFromParent(); });
    tapButton(gotIt);
    frames(1);
    ASSERT_EQ(TraceRecorder::events("button").size(), 1u);
    EXPECT_NE(TraceRecorder::events("button")[0].find("got_it"), std::string::npos);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

} // namespace
