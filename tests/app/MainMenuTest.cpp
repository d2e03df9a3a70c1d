// The main menu: its buttons fire under their names, the exit animation
// cannot be tapped twice, and the sound button turns the one switch over.
#include "app/MainMenu.h"

#include "app/PauseLayer.h"

#include "OverlayFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a fresh menu on a 540 x 960 screen. The size has to be set before OverlayFixture::SetUp,
// which derives the search path and content scale from it; the menu comes after, so that it is
// built with that profile in place.
class MainMenuTest : public OverlayFixture {
protected:
    void SetUp() override {
        width_ = 540;
        height_ = 960;
        OverlayFixture::SetUp();
        menu_ = MainMenu::create();
        ASSERT_NE(menu_, nullptr);
        scene_->addChild(menu_, 2);
    }
    // The sound button is left out because it acts without a callback from the test. The order
    // matters: the test of the names taps in this order and expects the names in the same one.
    std::vector<KVButton*> boundButtons() const {
        return {menu_->getPlayButton(), menu_->getShareButton(), menu_->getLeaderboardsButton(),
                menu_->getShopButton(), menu_->getRateButton(),  menu_->getTutorialButton()};
    }
    static std::string picturePath(KVButton* button) {
        return button->getContentSprite()->getTexture()->getPath();
    }
    static std::vector<std::string> buttonNames() {
        std::vector<std::string> names;
        for (const std::string& line : TraceRecorder::events("button")) {
            // The 8 is the length of the searched text \"name\":\" without its escapes, so at is
            // the first character of the value and the next quote ends it.
            auto at = line.find("\"name\":\"") + 8;
            names.push_back(line.substr(at, line.find('"', at) - at));
        }
        return names;
    }
    MainMenu* menu_ = nullptr;
};

TEST_F(MainMenuTest, EachButtonFiresWhereItIsShownUnderItsName) {
    int fired = 0;
    for (KVButton* button : boundButtons()) {
        button->setVoidTouchDownCallback([&] { ++fired; });
    }
    for (KVButton* button : boundButtons()) {
        tapButton(button);
    }
    EXPECT_EQ(fired, 6);
    EXPECT_EQ(buttonNames(), (std::vector<std::string>{"play", "share", "leaderboards", "shop",
                                                       "rate", "tutorial"}));
}

TEST_F(MainMenuTest, UnboundButtonsAreSkipped) {
    for (KVButton* button : boundButtons()) {
        tapButton(button);
    }
    // A press with no callback bound leaves neither a trace event nor a sound, so a button counts
    // as pressed only once something is bound to it.
    EXPECT_TRUE(TraceRecorder::events("button").empty());
    EXPECT_TRUE(plays.empty());
}

TEST_F(MainMenuTest, ExitDisablesEveryButtonAtOnceFadesAndCallsBackAfterOneSecond) {
    int plays_pressed = 0;
    int callbacks = 0;
    // The exit starts inside the press callback, as part of handling the tap, so the buttons must
    // already be inactive when tapButton returns.
    menu_->getPlayButton()->setVoidTouchDownCallback([&] {
        ++plays_pressed;
        menu_->animateOnExit([&] { ++callbacks; });
    });
    tapButton(menu_->getPlayButton());
    ASSERT_EQ(plays_pressed, 1);
    for (KVButton* button : boundButtons()) {
        EXPECT_FALSE(button->isActive());
    }
    EXPECT_FALSE(menu_->getSoundButton()->isActive());
    tapButton(menu_->getPlayButton()); // the second tap, in the exit's first frame
    frames(1);
    tapButton(menu_->getPlayButton());
    EXPECT_EQ(plays_pressed, 1);
    EXPECT_EQ(TraceRecorder::events("button").size(), 1u);

    seconds(0.2f);
    EXPECT_EQ(menu_->getPlayButton()->getContentSprite()->getOpacity(), 0);
    EXPECT_EQ(menu_->getLogo()->getOpacity(), 0);
    EXPECT_EQ(menu_->getBg()->getOpacity(), 0);
    EXPECT_EQ(menu_->getShopBadge()->getOpacity(), 0);
    // At 60 frames a second the steps so far are 1 + 12 + 45 = 58 frames, just short of a second.
    // The 3 frames that follow make 61 and carry the exit past it.
    frames(45); // 0.95 s in all
    EXPECT_EQ(callbacks, 0);
    frames(3);
    EXPECT_EQ(callbacks, 1);
    menu_->animateOnExit([&] { ++callbacks; });
    seconds(1.5f);
    EXPECT_EQ(callbacks, 1) << "one exit only";
}

TEST_F(MainMenuTest, SoundButtonTurnsTheSwitchOverAndThePauseShowsTheSameState) {
    ASSERT_TRUE(SoundDirector::is_sound_enabled());
    EXPECT_NE(picturePath(menu_->getSoundButton()).find("button_sound_on"), std::string::npos);
    tapButton(menu_->getSoundButton());
    EXPECT_FALSE(SoundDirector::is_music_enabled());
    EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
    EXPECT_NE(picturePath(menu_->getSoundButton()).find("button_sound_off"), std::string::npos);
    EXPECT_EQ(plays.size(), 1u) << "the click of the press itself, made while sound was on";

    PauseLayer* pause = PauseLayer::create();
    scene_->addChild(pause, 999);
    EXPECT_NE(picturePath(pause->getSoundButton()).find("button_sound_off"), std::string::npos);
    tapButton(pause->getSoundButton());
    EXPECT_TRUE(SoundDirector::is_sound_enabled());
    EXPECT_NE(picturePath(pause->getSoundButton()).find("button_sound_on"), std::string::npos);
    EXPECT_EQ(plays.size(), 1u) << "pressed while sound was off: silent";
}

TEST_F(MainMenuTest, HalfSwitchedSoundShowsOffAndThePressTurnsBothOn) {
    // With one switch on and one off, turning each over would only swap them. The press has to go
    // by the combined state, which reads as off, and set both on.
    SoundDirector::setBackgroundMusicOn(false); // only the effects switch is on
    menu_->refresh_sound_button_state();
    EXPECT_NE(picturePath(menu_->getSoundButton()).find("button_sound_off"), std::string::npos);
    menu_->didSelect_soundButton();
    EXPECT_TRUE(SoundDirector::is_music_enabled());
    EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
}

TEST_F(MainMenuTest, ShopBadgeStartsHiddenAndBlinksOnceShown) {
    engine::Sprite* badge = menu_->getShopBadge();
    EXPECT_FALSE(badge->isVisible());
    badge->setVisible(true);
    std::vector<int> seen;
    // seen[i] is the opacity after i + 1 frames. The fade out takes 21 frames (0.35 s) and ends at
    // seen[20]; the wait takes 15 more, so seen[34] is still 0; the fade in takes another 21 and
    // peaks at seen[56], the 57th frame.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        seen.push_back(badge->getOpacity());
    }
    EXPECT_EQ(seen[20], 0) << "faded out in 0.35 s, then waits 0.25 s";
    EXPECT_EQ(seen[34], 0);
    EXPECT_NEAR(seen[56], 200, 6) << "back up to 200 0.35 s later";
    EXPECT_LT(seen[70], 200) << "and again";
}

} // namespace
