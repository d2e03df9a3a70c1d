// Where the overlays' widgets land on screen, at phones of 16:9, phones
// taller than that (19.5:9, 20:9) and a tablet: every widget within a pixel
// of its place and size, given as fractions of the screen (W × H) and of the
// 9:16 container (Wc × Hc); a widget of the container takes both fractions
// from the container. On every screen no two buttons of a screen overlap,
// every widget is inside the screen, and the game-over video button keeps
// clear of the game scene's coin counter.
#include "app/CoinsAmmountSprite.h"
#include "app/Game.h"
#include "app/GameLayer.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/MainMenu.h"
#include "app/PauseLayer.h"
#include "app/ShopLayer.h"
#include "app/ShopLayerCell.h"
#include "app/TutorialLayer.h"

#include "OverlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"
#include "toolkit/KVCollectionView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace engine {

// A box in failure messages, as its spans on screen.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    // The operator has to live in Rect's own namespace, where argument-dependent lookup finds it
    // from inside googletest's message templates.
    return out << "[" << r.minX() << ", " << r.maxX() << "] x [" << r.minY() << ", " << r.maxY()
               << "]";
}

} // namespace engine

namespace {

/// A widget of a screen and the name a failure gives it.
struct Widget {
    const char* name;
    const engine::Node* node;
};

/// A node's box on screen, with every transform above it (a button's
/// scale, a rocking button's rotation).
engine::Rect boxOnScreen(const engine::Node* node) {
    // Starts from the node's own box at its origin and applies the whole chain of transforms,
    // whereas widthOnScreen and heightOnScreen measure only in the parent's space. Use this one
    // where a parent is scaled or a node is turned.
    const engine::Size size = node->getContentSize();
    return engine::transformRect(engine::Rect(0, 0, size.width, size.height),
                                 node->getNodeToWorldTransform());
}

/// Whether two boxes share more than an edge.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so spans [0, 10] and [10, 20] do not overlap: 10 < 10 is false.
    // Boxes have to meet on both axes to count.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Runs each test once per screen in the list at the end. SetUp turns the screen's size into the
// measures that the expectations are written in, and the helpers compare those with where the
// widgets really are, to within a point or so.
class OverlayLayoutTest : public OverlayFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        // The size must be in place before the base SetUp, which picks the pictures and the
        // content scale from it.
        width_ = GetParam().width;
        height_ = GetParam().height;
        OverlayFixture::SetUp();
        W = static_cast<float>(width_);
        H = static_cast<float>(height_);
        // The container is centred, so half of what it leaves over lies on each side. A container
        // of 1080 x 1920 on a 1080 x 2400 screen gives left = 0 and bottom = 240.
        const engine::Size c = GameLayer::containerSizeFor({W, H});
        Wc = c.width;
        Hc = c.height;
        left = (W - Wc) / 2;
        bottom = (H - Hc) / 2;
    }

    /// A widget whose anchor should be at (x, y) on screen, w points wide
    /// (w < 0: not checked).
    void expectPlaced(const char* what, const engine::Node* node, float x, float y, float w = -1) {
        // A fatal failure here returns from this helper only, and the calling test goes on to its
        // next line. The helper must return void for ASSERT_NE to compile.
        ASSERT_NE(node, nullptr) << what;
        const engine::Vec2 at = onScreen(node);
        EXPECT_NEAR(at.x, x, 1.0) << what;
        EXPECT_NEAR(at.y, y, 1.0) << what;
        if (w >= 0) {
            EXPECT_NEAR(widthOnScreen(node), w, 1.0) << what;
        }
    }
    /// A widget that is in the container at (fx × Wc, y) of its coordinates.
    float inContainerX(float fx) const { return left + fx * Wc; }
    // Takes points, not a fraction as inContainerX does, so callers multiply by Hc themselves.
    // With Hc = 1920 and bottom = 240, 0.175 * Hc is 336 and lands at 576 on screen.
    float inContainerY(float y) const { return bottom + y; }

    /// A game-over screen on the scene, entered with the round.
    Gameover* enterGameover(GAMEOVER_INFO info) {
        Gameover* screen = Gameover::create();
        // A function that returns a value cannot use ASSERT_NE, so the check is repeated as a
        // fatal one by the tests that call this.
        EXPECT_NE(screen, nullptr);
        scene_->addChild(screen, 45);
        screen->animate_enter(info);
        return screen;
    }

    /// Every widget wholly on screen.
    void expectOnScreen(std::initializer_list<Widget> widgets) {
        for (const Widget& w : widgets) {
            ASSERT_NE(w.node, nullptr) << w.name;
            const engine::Rect box = boxOnScreen(w.node);
            // The limits are inclusive, so a widget flush with the edge of the screen passes.
            EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= W && box.minY() >= 0 && box.maxY() <= H)
                << w.name << " " << box << " leaves the screen";
        }
    }
    /// Every widget wholly on screen, and no two of them overlapping.
    void expectApartOnScreen(std::initializer_list<Widget> widgets) {
        expectOnScreen(widgets);
        // b starts one past a, so each pair is compared once and no widget with itself: eight
        // widgets make 28 comparisons.
        for (auto a = widgets.begin(); a != widgets.end(); ++a) {
            for (auto b = a + 1; b != widgets.end(); ++b) {
                EXPECT_FALSE(overlap(boxOnScreen(a->node), boxOnScreen(b->node)))
                    << a->name << " " << boxOnScreen(a->node) << " overlaps " << b->name << " "
                    << boxOnScreen(b->node);
            }
        }
    }

    float W = 0, H = 0, Wc = 0, Hc = 0, left = 0, bottom = 0;
};

TEST_P(OverlayLayoutTest, MainMenu) {
    MainMenu* menu = MainMenu::create();
    ASSERT_NE(menu, nullptr);
    scene_->addChild(menu);
    // u is the width of a small button, an eighth of the container. With W = Wc = 540 it is 67.5,
    // and the row's centres fall at 135, 226.1, 313.9 and 405, which leaves gaps of about 0.3 u
    // between neighbours.
    const float u = 0.125f * Wc;
    // The large widgets take their place from the screen but their width from the container, so on
    // a tall phone they spread apart without growing wider than the 9:16 layout allows.
    expectPlaced("logo", menu->getLogo(), 0.5f * W, 0.7f * H, 0.5f * Wc);
    expectPlaced("play", menu->getPlayButton(), 0.5f * W, 0.425f * H, 0.5f * Wc);
    expectPlaced("share", menu->getShareButton(), 0.5f * W, 0.315f * H, 0.5f * Wc);
    const float rowY = inContainerY(0.175f * Hc);
    expectPlaced("sound", menu->getSoundButton(), inContainerX(0.5f) - 2 * u, rowY, u);
    expectPlaced("leaderboards", menu->getLeaderboardsButton(), inContainerX(0.5f) - 0.65f * u,
                 rowY, u);
    expectPlaced("shop", menu->getShopButton(), inContainerX(0.5f) + 0.65f * u, rowY, u);
    expectPlaced("rate", menu->getRateButton(), inContainerX(0.5f) + 2 * u, rowY, u);
    // Both offsets come from the width, so the distance from the top corner does not grow with the
    // height: at W = 1080 the button is 75.6 from the left and 70.2 below the top.
    expectPlaced("tutorial", menu->getTutorialButton(), 0.07f * W, H - 0.065f * W, 0.08f * Wc);
    // The badge shares the shop button's position, so moving that button means moving the badge
    // with it. Its width is not checked.
    expectPlaced("badge", menu->getShopBadge(), inContainerX(0.5f) + 0.65f * u, rowY);
    EXPECT_EQ(menu->getLogo()->getLocalZOrder(), MainMenu::kLogoZOrder);
    EXPECT_EQ(menu->getBg()->getColor(), (engine::Color3B{15, 15, 15}));
    EXPECT_EQ(menu->getBg()->getOpacity(), 255);
}

TEST_P(OverlayLayoutTest, Pause) {
    PauseLayer* pause = PauseLayer::create();
    ASSERT_NE(pause, nullptr);
    scene_->addChild(pause);
    const float u = 0.125f * Wc;
    expectPlaced("title", pause->getHeadingLabel(), 0.5f * W, 0.8f * H);
    // Text is sized by the container's height rather than the screen's, so extra height on a tall
    // phone does not enlarge it: Hc = 960 gives 72 points.
    EXPECT_FLOAT_EQ(pause->getHeadingLabel()->getFontSize(), 0.075f * Hc);
    EXPECT_EQ(pause->getHeadingLabel()->getString(), "GAME PAUSED");
    expectPlaced("separator", pause->getSeparator(), 0.5f * W, 0.735f * H, 0.5f * Wc);
    // The line is so thin, 2.4 points at H = 960, that the usual tolerance of a point would hide a
    // real error.
    EXPECT_NEAR(heightOnScreen(pause->getSeparator()), 0.0025f * H, 0.01);
    expectPlaced("best", pause->getBestLabel(), 0.5f * W, 0.675f * H);
    EXPECT_FLOAT_EQ(pause->getBestLabel()->getFontSize(), 0.065f * Hc);
    EXPECT_EQ(pause->getBestLabel()->getColor(), (engine::Color3B{245, 173, 42}));
    expectPlaced("continue", pause->getContinueButton(), 0.5f * W, 0.425f * H, 0.5f * Wc);
    expectPlaced("main menu", pause->getMainMenuButton(), 0.5f * W, 0.315f * H, 0.5f * Wc);
    const float rowY = inContainerY(0.175f * Hc);
    // Three buttons share this row instead of the main menu's four, so they stand 1.5 u apart,
    // with half a button's width between neighbours.
    expectPlaced("sound", pause->getSoundButton(), inContainerX(0.5f) - 1.5f * u, rowY, u);
    expectPlaced("leaderboards", pause->getLeaderboardsButton(), inContainerX(0.5f), rowY, u);
    expectPlaced("rate", pause->getRateButton(), inContainerX(0.5f) + 1.5f * u, rowY, u);
    EXPECT_EQ(pause->getBg()->getColor(), engine::Color3B::black());
    // At 232 of 255 the background is about 91 per cent opaque, unlike the main menu's, which
    // covers fully.
    EXPECT_EQ(pause->getBg()->getOpacity(), 232);
}

TEST_P(OverlayLayoutTest, Tutorial) {
    TutorialLayer* tutorial = TutorialLayer::create();
    ASSERT_NE(tutorial, nullptr);
    scene_->addChild(tutorial);
    expectPlaced("title", tutorial->getHeadingLabel(), inContainerX(0.5f),
                 inContainerY(0.92f * Hc));
    EXPECT_FLOAT_EQ(tutorial->getHeadingLabel()->getFontSize(), 0.068f * Hc);
    expectPlaced("picture", tutorial->getTutorialPicture(), inContainerX(0.5f),
                 inContainerY(0.55f * Hc));
    // Only the height is given as a fraction, so the height is checked in place of the width that
    // expectPlaced would take.
    EXPECT_NEAR(heightOnScreen(tutorial->getTutorialPicture()), 0.6f * Hc, 1.0);
    expectPlaced("got it", tutorial->getGotItButton(), inContainerX(0.5f),
                 inContainerY(0.175f * Hc), 0.5f * Wc);
}

TEST_P(OverlayLayoutTest, HudAndCoinCounter) {
    HudLayer* hud = HudLayer::create();
    ASSERT_NE(hud, nullptr);
    scene_->addChild(hud, 20);
    CoinsAmmountSprite* counter = CoinsAmmountSprite::createWithHeight(0.03f * H);
    ASSERT_NE(counter, nullptr);
    scene_->addChild(counter, 99);
    hud->setCoinsSprite(counter);
    // The counter must be handed to the HUD before this call. It is a child of the scene, not of
    // the HUD, so its place in the bar, checked below, depends on that link.
    hud->refresh_coins(0);

    // 0.04 H is half the bar's height of 0.08 H, so the bar's upper edge meets the top of the
    // screen. The score, the pause button and the counter are all centred on this line.
    const float barY = H - 0.04f * H;
    expectPlaced("bar", hud->getTopBar(), 0.5f * W, barY, W);
    EXPECT_NEAR(heightOnScreen(hud->getTopBar()), 0.08f * H, 0.01);
    expectPlaced("score", hud->getScoreLabel(), 0.5f * W, barY);
    EXPECT_FLOAT_EQ(hud->getScoreLabel()->getFontSize(), 0.07f * H);
    KVButton* pause = hud->getPauseButton();
    const float pictureWidth = pause->getContentSize().width;
    // The button's left edge is what stays at 0.05 W, so half its width is added to reach the
    // anchor.
    expectPlaced("pause", pause, 0.05f * W + pictureWidth / 2, barY);
    EXPECT_NEAR(heightOnScreen(pause), 0.035f * H, 1.0);
    // The counter's right edge 0.05 W from the screen's, in the bar.
    const engine::Vec2 at = onScreen(counter);
    EXPECT_NEAR(at.x + widthOnScreen(counter) / 2, 0.95f * W, 1.0);
    EXPECT_NEAR(at.y, barY, 1.0);
}

TEST_P(OverlayLayoutTest, GameoverOffer) {
    // Two equal numbers stand for a new best, which is the case that shows the crown.
    Gameover* screen = enterGameover({120, 120});
    ASSERT_NE(screen, nullptr);
    screen->show_continue();
    const float x = inContainerX(0.5f);
    expectPlaced("score", screen->getScoreLabel(), x, inContainerY(0.71f * Hc));
    EXPECT_FLOAT_EQ(screen->getScoreLabel()->getFontSize(), 0.115f * Hc);
    expectPlaced("best", screen->getBestScoreLabel(), x, inContainerY(0.625f * Hc));
    EXPECT_FLOAT_EQ(screen->getBestScoreLabel()->getFontSize(), 0.048f * Hc);
    expectPlaced("crown", screen->getCrown(), x, inContainerY(0.78f * Hc), 0.12f * Wc);
    const float continueY = inContainerY(0.395f * Hc);
    expectPlaced("continue", screen->getContinueButton(), x, continueY, 0.34f * Wc);
    expectPlaced("chance", screen->getChanceIcon(), x, continueY);
    EXPECT_FLOAT_EQ(screen->getChanceIcon()->getRotation(), -15.0f);
    // The ring is a tenth wider than the button it surrounds: with Wc = 540 the button is 183.6
    // wide and the ring about 202.
    expectPlaced("ring", screen->getCountdownRing(), x, continueY, 1.1f * 0.34f * Wc);
    EXPECT_TRUE(screen->getCountdownRing()->isReverseDirection());
    KVButton* nothanks = screen->getNothanksButton();
    expectPlaced("no thanks", nothanks, x, inContainerY(0.22f * Hc), 0.275f * Wc);
    EXPECT_EQ(screen->getNothanksLabel()->getString(), "NO, THANKS");
    EXPECT_EQ(screen->getNothanksLabel()->getColor(), (engine::Color3B{167, 168, 169}));
    // The button's own picture is fully transparent, so the player sees only the text. That is why
    // the touch area has to follow the text, as checked below.
    EXPECT_EQ(nothanks->getContentSprite()->getOpacity(), 0);
    // The whole of the text can be tapped, though it is wider than the button.
    const float textHalfWidth =
        0.5f * widthOnScreen(screen->getNothanksLabel()) * nothanks->getScale();
    // textHalfWidth includes the button's scale because widthOnScreen stops at the label's parent
    // and would miss it.
    const engine::Vec2 at = onScreen(nothanks);
    EXPECT_TRUE(nothanks->isTouchingButton({at.x - textHalfWidth, at.y}));
    EXPECT_TRUE(nothanks->isTouchingButton({at.x + textHalfWidth, at.y}));

    // Half-way through its run the ring shows its left half (it empties
    // anticlockwise from twelve o'clock) in cyan; the right half is gone.
    seconds(0.5f + 2.5f);
    // Half left after 2.5 s of running fits a steady run of 5 s that begins 0.5 s after the offer
    // is shown. A change to either time moves this sample point.
    EXPECT_NEAR(screen->getCountdownRing()->getPercentage(), 50.0f, 1.0f);
    // The sample point lies a little inside the ring's outer edge, at about 0.948 of its
    // half-width, so that it falls on the stroke: with Wc = 540 that is 95.7 points from the
    // centre.
    const float stroke = 0.5f * widthOnScreen(screen->getCountdownRing()) * (272.0f / 287.0f);
    // In the rest of this test left is a pixel's colour and hides the fixture's margin of the same
    // name; x was worked out earlier from the margin.
    const SDL_Color left = pixelAt(static_cast<int>(x - stroke), static_cast<int>(continueY));
    const SDL_Color right = pixelAt(static_cast<int>(x + stroke), static_cast<int>(continueY));
    EXPECT_LT(left.r, 120);
    EXPECT_GT(left.g, 180);
    EXPECT_GT(left.b, 170);
    EXPECT_LT(right.g, 60) << "the emptied half is not drawn";
}

TEST_P(OverlayLayoutTest, GameoverFullSet) {
    Gameover* screen = enterGameover({57, 240});
    ASSERT_NE(screen, nullptr);
    screen->show_all_gameover_buttons();
    const float u = 0.125f * Wc;
    expectPlaced("restart", screen->getRestartButton(), inContainerX(0.5f),
                 inContainerY(0.425f * Hc), 0.5f * Wc);
    expectPlaced("main menu", screen->getMainMenuButton(), inContainerX(0.5f),
                 inContainerY(0.315f * Hc), 0.5f * Wc);
    const float rowY = inContainerY(0.175f * Hc);
    expectPlaced("facebook", screen->getFacebookButton(), inContainerX(0.5f) - 2 * u, rowY, u);
    expectPlaced("twitter", screen->getTwitterButton(), inContainerX(0.5f) - 2 * u, rowY, u);
    expectPlaced("rate", screen->getRateButton(), inContainerX(0.5f) - 2 * u, rowY, u);
    expectPlaced("leaderboards", screen->getLeaderboardsButton(), inContainerX(0.5f) - 0.65f * u,
                 rowY, u);
    expectPlaced("shop", screen->getShopButton(), inContainerX(0.5f) + 0.65f * u, rowY, u);
    expectPlaced("badge", screen->getShopBadge(), inContainerX(0.5f) + 0.65f * u, rowY);
    expectPlaced("share", screen->getShareButton(), inContainerX(0.5f) + 2 * u, rowY, u);
    KVButton* video = screen->getVideButtonButton();
    video->stopAllActions(); // upright, for its box
    // Stopping the rocking leaves the button at whatever angle it had reached, and a turned box
    // measures wider, so the angle is set to zero after the stop.
    video->setRotation(0);
    expectPlaced("video", video, inContainerX(0.8f), inContainerY(0.82f * Hc), 0.225f * Wc);
    // The label and the coin are placed in the picture's own coordinates, so they are compared
    // with its content size and not with its size on screen.
    const engine::Size picture = video->getContentSprite()->getContentSize();
    EXPECT_EQ(screen->getVideoAmountLabel()->getString(), "+25");
    EXPECT_EQ(screen->getVideoAmountLabel()->getPosition(),
              engine::Vec2(0.625f * picture.width, 0.28f * picture.height));
    EXPECT_EQ(screen->getVideoCoinIcon()->getPosition(),
              engine::Vec2(0.315f * picture.width, 0.28f * picture.height));
    EXPECT_NEAR(screen->getVideoCoinIcon()->getBoundingBox().size.width, 0.2f * picture.width,
                0.01);
    EXPECT_EQ(screen->getVideoCoinIcon()->getColor(), (engine::Color3B{252, 178, 0}));
    EXPECT_EQ(screen->getBg()->getColor(), engine::Color3B::black());
    EXPECT_EQ(screen->getBg()->getOpacity(), 232);
}

TEST_P(OverlayLayoutTest, MainMenuWidgetsApartOnScreen) {
    MainMenu* menu = MainMenu::create();
    ASSERT_NE(menu, nullptr);
    scene_->addChild(menu);
    // The shop badge is not listed because it is meant to lie on the shop button and would fail
    // the overlap check.
    expectApartOnScreen({{"logo", menu->getLogo()},
                         {"play", menu->getPlayButton()},
                         {"share", menu->getShareButton()},
                         {"sound", menu->getSoundButton()},
                         {"leaderboards", menu->getLeaderboardsButton()},
                         {"shop", menu->getShopButton()},
                         {"rate", menu->getRateButton()},
                         {"tutorial", menu->getTutorialButton()}});
}

TEST_P(OverlayLayoutTest, PauseWidgetsApartOnScreen) {
    PauseLayer* pause = PauseLayer::create();
    ASSERT_NE(pause, nullptr);
    scene_->addChild(pause);
    expectApartOnScreen({{"title", pause->getHeadingLabel()},
                         {"separator", pause->getSeparator()},
                         {"best", pause->getBestLabel()},
                         {"continue", pause->getContinueButton()},
                         {"main menu", pause->getMainMenuButton()},
                         {"sound", pause->getSoundButton()},
                         {"leaderboards", pause->getLeaderboardsButton()},
                         {"rate", pause->getRateButton()}});
}

TEST_P(OverlayLayoutTest, TutorialWidgetsApartOnScreen) {
    TutorialLayer* tutorial = TutorialLayer::create();
    ASSERT_NE(tutorial, nullptr);
    scene_->addChild(tutorial);
    tutorial->getGotItButton()->stopAllActions(); // at the widest of its pulse
    // The scale is still the resting one, as no frame has run, and 0.53 / 0.5 enlarges it by 6 per
    // cent: with Wc = 540 the button grows from 270 to 286.2. The pulse is stopped first so that
    // it cannot change the scale.
    tutorial->getGotItButton()->setScale(tutorial->getGotItButton()->getScale() * 0.53f / 0.5f);
    expectApartOnScreen({{"title", tutorial->getHeadingLabel()},
                         {"picture", tutorial->getTutorialPicture()},
                         {"got it", tutorial->getGotItButton()}});
}

TEST_P(OverlayLayoutTest, GameoverWidgetsApartOnScreen) {
    // A new best, so the crown is there too. The crown, the score and the
    // best stand close by design (their text boxes touch); the buttons keep
    // apart. Facebook, Twitter and rate share one place; Facebook stands for
    // them. The offer's buttons show as the ring and the text.
    Gameover* offer = enterGameover({240, 240});
    ASSERT_NE(offer, nullptr);
    offer->show_continue();
    expectOnScreen({{"crown", offer->getCrown()},
                    {"score", offer->getScoreLabel()},
                    {"best", offer->getBestScoreLabel()}});
    expectApartOnScreen(
        {{"ring", offer->getCountdownRing()}, {"no thanks", offer->getNothanksLabel()}});
    // The offer goes before the second screen is made, so that only one game-over screen is on the
    // scene at a time.
    offer->removeFromParent();

    Gameover* screen = enterGameover({240, 240});
    ASSERT_NE(screen, nullptr);
    screen->show_all_gameover_buttons();
    KVButton* video = screen->getVideButtonButton();
    video->stopAllActions();
    // A turned button has a larger upright box, so the extremes are the strict cases: a square of
    // side 100 turned by 15 degrees needs 96.6 + 25.9 = 122.5 each way.
    for (float rotation : {0.0f, 15.0f, -15.0f}) { // its rocking, overshoot included
        // The helpers do not know the angle, so the trace adds it to any failure reported within
        // this pass of the loop.
        SCOPED_TRACE(rotation);
        video->setRotation(rotation);
        expectOnScreen({{"crown", screen->getCrown()},
                        {"score", screen->getScoreLabel()},
                        {"best", screen->getBestScoreLabel()}});
        expectApartOnScreen({{"restart", screen->getRestartButton()},
                             {"main menu", screen->getMainMenuButton()},
                             {"facebook", screen->getFacebookButton()},
                             {"leaderboards", screen->getLeaderboardsButton()},
                             {"shop", screen->getShopButton()},
                             {"share", screen->getShareButton()},
                             {"video", video}});
    }
}

TEST_P(OverlayLayoutTest, GameoverVideoClearOfCoinCounter) {
    // The game scene's counter, right-aligned in the top bar, as wide as a
    // large balance makes it.
    KVUserDefault::getInstance()->setIntegerForKey(Game::kCoinsKey, 99999);
    HudLayer* hud = HudLayer::create();
    ASSERT_NE(hud, nullptr);
    scene_->addChild(hud, 20);
    CoinsAmmountSprite* counter = CoinsAmmountSprite::createWithHeight(0.03f * H);
    ASSERT_NE(counter, nullptr);
    scene_->addChild(counter, 99);
    hud->setCoinsSprite(counter);
    // Comes after the balance is stored and the counter is handed over, so that the counter has
    // its five-digit width when the boxes are compared.
    hud->refresh_coins(0);
    // Without this check a counter left somewhere else on the screen would make the overlap test
    // below pass without proving anything.
    ASSERT_NEAR(onScreen(counter).y, 0.96f * H, 1.0);

    Gameover* screen = enterGameover({57, 240});
    ASSERT_NE(screen, nullptr);
    screen->show_all_gameover_buttons();
    KVButton* video = screen->getVideButtonButton();
    video->stopAllActions();
    for (float rotation : {0.0f, 15.0f, -15.0f}) {
        video->setRotation(rotation);
        EXPECT_FALSE(overlap(boxOnScreen(video), boxOnScreen(counter)))
            << "video at " << rotation << "°: " << boxOnScreen(video) << ", counter "
            << boxOnScreen(counter);
    }
}

TEST_P(OverlayLayoutTest, Shop) {
    // The manager is one shared instance, so it is reloaded before the layer and its cells are
    // built from it.
    ShopManager::getInstance()->reload();
    ShopLayer* shop = ShopLayer::create();
    ASSERT_NE(shop, nullptr);
    scene_->addChild(shop, 50);
    // The lines are 5 per cent wider than the grid: with Wc = 540 they measure about 467.8 against
    // 445.5, which leaves roughly 11 points beyond the grid at each end.
    const float lineWidth = 0.825f * 1.05f * Wc;
    expectPlaced("title", shop->getTitleLabel(), 0.5f * W, 0.96f * H);
    EXPECT_EQ(shop->getTitleLabel()->getString(), "SHOP");
    EXPECT_EQ(shop->getTitleLabel()->getColor(), engine::Color3B::white());
    EXPECT_EQ(shop->getBackButton()->getContentSprite()->getColor(), engine::Color3B::white());
    EXPECT_EQ(shop->getBg()->getColor(), (engine::Color3B{15, 15, 15}));
    EXPECT_EQ(shop->getBg()->getOpacity(), 255);
    expectPlaced("upper line", shop->getUpperLine(), 0.5f * W, 0.8f * H, lineWidth);
    expectPlaced("lower line", shop->getLowerLine(), 0.5f * W, 0.115f * H, lineWidth);
    EXPECT_EQ(shop->getUpperLine()->getColor(), (engine::Color3B{252, 178, 43}));
    EXPECT_EQ(shop->getUpperLine()->getLocalZOrder(), 3);

    // The video button sits on the upper line, three quarters of its height
    // above it.
    const float upperHalf = heightOnScreen(shop->getUpperLine()) / 2;
    KVButton* video = shop->getVideoButton();
    // The height is counted from the line's upper edge to the button's centre. Half the button
    // lies below its centre, so a quarter of its height stays free above the line: 10 points for a
    // button 40 high.
    const float videoY = 0.8f * H + upperHalf + 0.75f * heightOnScreen(video);
    expectPlaced("video", video, 0.5f * W, videoY, lineWidth);
    const engine::Size picture = video->getContentSprite()->getContentSize();
    EXPECT_EQ(shop->getVideoRewardLabel()->getPosition(),
              engine::Vec2(0.665f * picture.width, 0.5f * picture.height));
    // The label may reach its size by font size, by scale or by both, so only their product is
    // compared.
    EXPECT_NEAR(shop->getVideoRewardLabel()->getFontSize() *
                    shop->getVideoRewardLabel()->getScale(),
                0.48f * picture.height, 0.01);

    // The grid stands on the lower line and reaches two points into the
    // upper one.
    KVCollectionView* grid = shop->getCollectionView();
    const float top = 0.8f * H - upperHalf;
    const float floor = 0.115f * H + heightOnScreen(shop->getLowerLine()) / 2;
    const float gridHeight = top - floor + 2;
    expectPlaced("grid", grid, 0.5f * W, floor + gridHeight / 2, 0.825f * Wc);
    EXPECT_NEAR(heightOnScreen(grid), gridHeight, 0.01);
    EXPECT_EQ(grid->getOpacity(), 100);
    EXPECT_EQ(grid->getLocalZOrder(), 2);
    EXPECT_TRUE(grid->getScaleCellonTouch());

    // Three square cells to a row, hanging from a gap of a tenth of a cell.
    const float side = 0.825f * Wc / 3;
    const float gridLeft = 0.5f * W - 0.825f * Wc / 2;
    const float gridTop = floor + gridHeight;
    // These cover the three columns of the first row, the middle of the second row, and item 14 in
    // the last column of the fifth row, where an error in the row step would have added up.
    for (int i : {0, 1, 2, 4, 14}) {
        const auto* cell = shop->getCellOf(static_cast<SHOP_ITEM>(2000 + i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_NEAR(cell->getContentSize().width, side, 0.01) << i;
        EXPECT_NEAR(cell->getContentSize().height, side, 0.01) << i;
        // Column and row come from whole-number division before the cast: item 4 is column 1, row
        // 1, so its centre is 1.5 sides from the left and 1.6 sides below the top. On the 540 x
        // 960 screen item 14 lies 683.1 below the top, past the grid's lower edge, and must still
        // be laid out there.
        expectPlaced("cell", cell, gridLeft + side * (static_cast<float>(i % 3) + 0.5f),
                     gridTop - 0.1f * side - side * (static_cast<float>(i / 3) + 0.5f));
        // Both widths are measured inside the cell, in proportion to its side: with a side of
        // 148.5 the frame is about 133.7 wide and the skin 29.7.
        EXPECT_NEAR(widthOnScreen(cell->getFrame()), 0.9f * side, 0.5f) << i;
        EXPECT_NEAR(widthOnScreen(cell->getSkinImage()), 0.2f * side, 0.5f) << i;
        EXPECT_EQ(cell->getPriceTag()->getPosition(), engine::Vec2(0.5f * side, 0.265f * side));
        EXPECT_NEAR(cell->getPriceTag()->getCoinHeight(), 0.15f * side, 0.01) << i;
    }
}

// By the width limits of the size classes, the 540 screen uses class 2 pictures and the other four
// class 3. Each screen's name becomes part of a test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, OverlayLayoutTest,
                         ::testing::Values(Screen{"phone_540x960", 540, 960},
                                           Screen{"phone_1080x1920", 1080, 1920},
                                           Screen{"tall_phone_780x1688", 780, 1688},
                                           Screen{"tall_phone_1080x2400", 1080, 2400},
                                           Screen{"tablet_1536x2048", 1536, 2048}),
                         screenName);

} // namespace
