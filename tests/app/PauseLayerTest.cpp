// The pause overlay: its fade in, its exit (inactive at once, background
// later, callback at 0.75 s) and the best score it shows.
#include "app/PauseLayer.h"

#include "app/Game.h"
#include "app/PauseDelegate.h"
#include "progress/KVUserDefault.h"

#include "OverlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a pause overlay through its fade in, its exit and its label updates, and reads the state
// of its parts at chosen moments. A test adds an overlay with addPause, moves time on with seconds
// or frames, and then checks the parts that fadingParts and buttons gather. Button presses are
// followed through their callbacks and through the trace.
class PauseLayerTest : public OverlayFixture {
protected:
    void SetUp() override {
        width_ = 540;
        height_ = 960;
        OverlayFixture::SetUp();
    }
    PauseLayer* addPause() {
        PauseLayer* pause = PauseLayer::create();
        scene_->addChild(pause, 999);
        return pause;
    }
    // The background is left out because it follows other values and times: it rests at 232
    // instead of 255 and leaves later than these parts.
    static std::vector<engine::Node*> fadingParts(PauseLayer* p) {
        return {p->getContinueButton()->getContentSprite(),
                p->getMainMenuButton()->getContentSprite(),
                p->getSoundButton()->getContentSprite(),
                p->getLeaderboardsButton()->getContentSprite(),
                p->getRateButton()->getContentSprite(),
                p->getSeparator(),
                p->getHeadingLabel(),
                p->getBestLabel()};
    }
    static std::vector<KVButton*> buttons(PauseLayer* p) {
        return {p->getContinueButton(), p->getMainMenuButton(), p->getSoundButton(),
                p->getLeaderboardsButton(), p->getRateButton()};
    }
};

// Answers 45 where the store holds 30, so the label's text reveals which of the two it was read
// from.
struct RisingBest : PauseDelegate {
    int get_high_score() override { return 45; }
};

TEST_F(PauseLayerTest, FadesInAtOnceOverTheDimmedRound) {
    PauseLayer* pause = addPause();
    for (engine::Node* part : fadingParts(pause)) {
        EXPECT_EQ(part->getOpacity(), 0);
    }
    seconds(0.125f);
    for (engine::Node* part : fadingParts(pause)) {
        EXPECT_EQ(part->getOpacity(), 255);
    }
    EXPECT_EQ(pause->getBg()->getOpacity(), 232);
}

TEST_F(PauseLayerTest, ExitDisablesAtOnceFadesTheBackgroundLastAndCallsBackAt075) {
    PauseLayer* pause = addPause();
    seconds(0.5f);
    int callbacks = 0;
    int continues = 0;
    pause->getContinueButton()->setVoidTouchDownCallback([&] {
        ++continues;
        // The exit is started from inside the button's own callback, so the button is switched off
        // while its press is still being handled.
        pause->animateOnExit([&] { ++callbacks; });
    });
    tapButton(pause->getContinueButton());
    for (KVButton* button : buttons(pause)) {
        EXPECT_FALSE(button->isActive());
    }
    // This second tap meets an inactive button; were it still to fire, continues would reach 2 and
    // the exit would be started twice.
    tapButton(pause->getContinueButton());
    EXPECT_EQ(continues, 1);

    seconds(0.175f);
    for (engine::Node* part : fadingParts(pause)) {
        EXPECT_EQ(part->getOpacity(), 0);
    }
    EXPECT_EQ(pause->getBg()->getOpacity(), 232) << "the background waits 0.25 s";
    seconds(0.25f); // 0.425 s in all
    EXPECT_EQ(pause->getBg()->getOpacity(), 0);
    // 18 frames are 0.3 s, so 0.425 becomes 0.725 s; three more reach 0.775 s. The two checks thus
    // enclose the callback's 0.75 s.
    frames(18); // 0.725 s
    EXPECT_EQ(callbacks, 0);
    frames(3);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PauseLayerTest, BestLabelShowsTheStoredBestThenTheDelegates) {
    // Stored before the overlay is created, since the label is expected to show 30 without a
    // refresh.
    KVUserDefault::getInstance()->setIntegerForKey(Game::getScoreKey(0).c_str(), 30);
    PauseLayer* pause = addPause();
    EXPECT_EQ(pause->getBestLabel()->getString(), "BEST: 30");
    pause->refresh_score_label();
    EXPECT_EQ(pause->getBestLabel()->getString(), "BEST: 30") << "no delegate: kept";

    RisingBest rising;
    pause->setDelegate(&rising);
    pause->refresh_score_label();
    EXPECT_EQ(pause->getBestLabel()->getString(), "BEST: 45");

    // The plain delegate leads back to the stored 30, so the label has to fall from 45: a refresh
    // takes the answer as it is and does not keep the higher number.
    PauseDelegate stored;
    pause->setDelegate(&stored);
    pause->refresh_score_label();
    EXPECT_EQ(pause->getBestLabel()->getString(), "BEST: 30");
    // The delegates are locals that end with this test body, while the overlay is still on the
    // scene; clearing the pointer keeps it from outliving them.
    pause->setDelegate(nullptr);
}

TEST_F(PauseLayerTest, ButtonsFireUnderTheirNames) {
    PauseLayer* pause = addPause();
    seconds(0.2f);
    int fired = 0;
    for (KVButton* button : {pause->getContinueButton(), pause->getMainMenuButton(),
                             pause->getLeaderboardsButton(), pause->getRateButton()}) {
        button->setVoidTouchDownCallback([&] { ++fired; });
        tapButton(button);
    }
    // The sound button gets no counting callback here, so fired stays at 4 while the trace holds
    // five presses, in the order of the taps with "sound" last.
    tapButton(pause->getSoundButton());
    EXPECT_EQ(fired, 4);
    const auto events = TraceRecorder::events("button");
    ASSERT_EQ(events.size(), 5u);
    const char* names[] = {"continue", "main_menu", "leaderboards", "rate", "sound"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(events[i].find(std::string("\"name\":\"") + names[i] + "\""), std::string::npos)
            << events[i];
    }
}

} // namespace
