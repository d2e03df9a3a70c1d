// The button: its hit test, which touches it claims, the press feedback, the
// click sound and the action.
#include "toolkit/KVButton.h"

#include "WidgetFixture.h"

#include "engine/core/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

// Gives each test a 400 by 400 scene, a parent node under it and a catch-all touch listener. A
// touch sent through the base fixture goes either to a button or to that listener, so `fired` and
// `reachedBelow` together show who got it.
class KVButtonTest : public WidgetFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the size is in place when the base uses it. The
        // base must in turn run before `scene_` is used below.
        width_ = 400;
        height_ = 400;
        WidgetFixture::SetUp();
        parent_ = engine::Node::create();
        // An extra node between scene and button, so that tests can move, hide or remove what
        // holds the button without touching the scene.
        scene_->addChild(parent_);
        // Below every scene-graph listener: sees what no button claimed.
        below_ = engine::EventListenerTouchOneByOne::create();
        // Counts beginnings only. A tap that no button claims therefore adds one, not two.
        below_->onTouchBegan = [this](engine::Touch*) {
            ++reachedBelow;
            return true;
        };
        input().addEventListenerWithFixedPriority(below_, 1);
    }

    /// A 100 × 100 button centred at (200, 200) that counts its actions.
    KVButton* makeButton() {
        // In the parent's coordinates the button covers 150 to 250 on both axes; the touch points
        // in the tests are chosen against those edges. The parent holds the button, and the
        // returned pointer does not own it.
        KVButton* b = KVButton::createWithSize({100, 100});
        b->setPosition(200, 200);
        // A test that sets its own callback replaces this one, and must then count `fired` itself.
        b->setVoidTouchDownCallback([this] { ++fired; });
        parent_->addChild(b);
        return b;
    }

    engine::Node* parent_ = nullptr;
    engine::EventListenerTouchOneByOne* below_ = nullptr;
    int fired = 0;
    int reachedBelow = 0;
};

// --- hit test -----------------------------------------------------------------

struct HitCase {
    const char* name;
    // A fraction of the size: {0.5, 0} is the middle of the bottom edge.
    engine::Vec2 anchor;
    engine::Vec2 position;
    engine::Size size;
    float touchAreaScale;
    // In world coordinates. The parent stays at the origin in these cases, so button position and
    // point can be compared directly.
    engine::Vec2 point;
    bool hits;
};

// Lets a failing parameterized test print the case's name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const HitCase& c) {
    return out << c.name;
}

class KVButtonHitTest : public KVButtonTest, public ::testing::WithParamInterface<HitCase> {};

// The centre is position + (0.5 - anchor) * size, and the area reaches size * scale / 2 from it
// each way. With a bottom anchor at (100, 0) and size 40 × 50 the centre is (100, 25), so y runs
// from 0 to 50. With a corner anchor at (10, 10) and size 40 × 20 the centre is (30, 20), so x
// runs from 10 to 50.
TEST_P(KVButtonHitTest, TouchAreaIsTheScaledBoxAroundTheAnchorCorrectedCentre) {
    const HitCase& c = GetParam();
    KVButton* b = KVButton::createWithSize(c.size);
    b->setAnchorPoint(c.anchor);
    b->setPosition(c.position);
    b->setTouchAreaScale(c.touchAreaScale);
    parent_->addChild(b);
    EXPECT_EQ(b->isTouchingButton(c.point), c.hits);
}

// The points lie close to either side of an edge, and the edges themselves count as hits. At scale
// 2.5 a 100 wide button reaches 125 from its centre: 320 and 325 hit, 330 misses. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVButtonHitTest,
    ::testing::Values(
        HitCase{"scaled_area_inside", {0.5f, 0.5f}, {200, 200}, {100, 100}, 2.5f, {320, 200}, true},
        HitCase{
            "scaled_area_outside", {0.5f, 0.5f}, {200, 200}, {100, 100}, 2.5f, {330, 200}, false},
        HitCase{
            "scaled_area_right_edge", {0.5f, 0.5f}, {200, 200}, {100, 100}, 2.5f, {325, 200}, true},
        HitCase{"corner_edge", {0.5f, 0.5f}, {200, 200}, {100, 100}, 1.0f, {150, 150}, true},
        HitCase{
            "just_past_corner", {0.5f, 0.5f}, {200, 200}, {100, 100}, 1.0f, {149.5f, 150}, false},
        HitCase{"bottom_anchor_centre", {0.5f, 0}, {100, 0}, {40, 50}, 1.0f, {100, 25}, true},
        HitCase{"bottom_anchor_top_edge", {0.5f, 0}, {100, 0}, {40, 50}, 1.0f, {100, 50}, true},
        HitCase{"bottom_anchor_above", {0.5f, 0}, {100, 0}, {40, 50}, 1.0f, {100, 51}, false},
        HitCase{"bottom_anchor_below", {0.5f, 0}, {100, 0}, {40, 50}, 1.0f, {100, -1}, false},
        HitCase{"corner_anchor", {0, 0}, {10, 10}, {40, 20}, 1.0f, {49, 29}, true},
        HitCase{"corner_anchor_past", {0, 0}, {10, 10}, {40, 20}, 1.0f, {51, 29}, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(KVButtonTest, HitTestFollowsTheParentIntoWorldCoordinatesAndNeedsOne) {
    KVButton* orphan = KVButton::createWithSize({100, 100});
    orphan->setPosition(200, 200);
    // The point is the button's own centre, so only the lack of a parent can make this false.
    EXPECT_FALSE(orphan->isTouchingButton({200, 200})) << "a button without a parent";

    parent_->setPosition(50, 0);
    KVButton* b = makeButton();
    // The parent's 50 is added to the button's 200, which puts the centre at x 250 in the world.
    EXPECT_TRUE(b->isTouchingButton({250, 200}));
    EXPECT_FALSE(b->isTouchingButton({149, 200}));
}

// --- which touches a button claims ---------------------------------------------

TEST_F(KVButtonTest, ClaimedTouchShrinksTheContentAndReachesNothingBeneath) {
    KVButton* b = makeButton();
    down(200, 200);
    // The press feedback is read from the content sprite, and against the constant, so a new press
    // scale needs no change here.
    EXPECT_FLOAT_EQ(b->getContentSprite()->getScaleX(), KVButton::kPressScale);
    EXPECT_FLOAT_EQ(b->getContentSprite()->getScaleY(), KVButton::kPressScale);
    EXPECT_EQ(reachedBelow, 0);
    up(200, 200);
    EXPECT_FLOAT_EQ(b->getContentSprite()->getScaleX(), 1.0f);
    EXPECT_EQ(fired, 1);
}

// Each value spoils one condition of an otherwise good touch: first finger, at the centre of an
// active and visible button.
enum class Refusal { SecondFinger, Inactive, HiddenParent, HiddenButton, Outside };

struct RefusalCase {
    const char* name;
    Refusal why;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) {
    return out << c.name;
}

class KVButtonRefusalTest : public KVButtonTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

// Starts from a touch that would be claimed, applies one reason to refuse it, and then checks that
// the listener beneath got it and that the button neither shrank, fired nor clicked.
TEST_P(KVButtonRefusalTest, TouchIsLeftToTheListenersBeneath) {
    KVButton* b = makeButton();
    int id = 0;
    engine::Vec2 at(200, 200);
    switch (GetParam().why) {
    case Refusal::SecondFinger:
        id = 1;
        break;
    case Refusal::Inactive:
        b->setActive(false);
        break;
    case Refusal::HiddenParent:
        parent_->setVisible(false);
        break;
    case Refusal::HiddenButton:
        b->setVisible(false);
        break;
    case Refusal::Outside:
        // Ten points past the right edge at 250.
        at = {260, 200};
        break;
    }
    // With the parent hidden the button still reports itself visible, so the refusal in that case
    // has to come from looking at the nodes above it.
    ASSERT_TRUE(b->isVisible() || GetParam().why == Refusal::HiddenButton);
    down(at.x, at.y, id);
    EXPECT_EQ(reachedBelow, 1);
    EXPECT_FLOAT_EQ(b->getContentSprite()->getScaleX(), 1.0f);
    // The release carries the same finger id as the press; a button that did not claim the press
    // must ignore its release too.
    up(at.x, at.y, id);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(plays.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, KVButtonRefusalTest,
                         ::testing::Values(RefusalCase{"second_finger", Refusal::SecondFinger},
                                           RefusalCase{"inactive", Refusal::Inactive},
                                           RefusalCase{"hidden_parent", Refusal::HiddenParent},
                                           RefusalCase{"hidden_button", Refusal::HiddenButton},
                                           RefusalCase{"outside", Refusal::Outside}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KVButtonTest, SecondFingerIsIgnoredWhileTheFirstHoldsTheButton) {
    KVButton* b = makeButton();
    down(200, 200, 0);
    // Inside the button, so it is the finger's id and not its place that makes the button pass it
    // on.
    down(210, 210, 1);
    EXPECT_EQ(reachedBelow, 1) << "the second finger goes past the button";
    // Lifting the second finger over the button must not end the press held by the first.
    up(210, 210, 1);
    EXPECT_EQ(fired, 0);
    up(200, 200, 0);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(b->getContentSprite()->getScaleX(), 1.0f);
}

TEST_F(KVButtonTest, TopMostButtonGetsTheTouch) {
    KVButton* lower = makeButton();
    int upperFired = 0;
    KVButton* upper = KVButton::createWithSize({100, 100});
    upper->setPosition(220, 200);
    upper->setVoidTouchDownCallback([&] { ++upperFired; });
    // The higher z order puts this button on top. It covers x 170 to 270 and the other 150 to 250,
    // so a tap at 210 lies in both.
    parent_->addChild(upper, 1);
    tap(210, 200);
    EXPECT_EQ(upperFired, 1);
    EXPECT_EQ(fired, 0);
    // It stays visible and on top; only its claim on touches goes.
    upper->setActive(false);
    tap(210, 200);
    EXPECT_EQ(fired, 1) << "an inactive button lets the one beneath have it";
    (void)lower;
}

// --- press feedback and release ------------------------------------------------

TEST_F(KVButtonTest, SlidingOutRestoresSlidingBackShrinksLiftingOutsideFiresNothing) {
    KVButton* b = makeButton();
    engine::Sprite* content = b->getContentSprite();
    down(200, 200);
    // Fifty points past the right edge. The button keeps the touch it claimed, so the later move
    // back inside can shrink the content again.
    move(300, 200);
    EXPECT_FLOAT_EQ(content->getScaleX(), 1.0f);
    move(240, 210);
    EXPECT_FLOAT_EQ(content->getScaleX(), KVButton::kPressScale);
    // Out once more before lifting: what counts for the action is where the finger ends, not that
    // it was ever inside.
    move(300, 200);
    up(300, 200);
    EXPECT_FLOAT_EQ(content->getScaleX(), 1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(plays.empty());
}

// The collection view treats this differently: there a cancelled touch selects nothing.
TEST_F(KVButtonTest, CancelledTouchInsideFiresLikeARelease) {
    makeButton();
    down(200, 200);
    input().dispatchTouchCancelled(0, {210, 190});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(KVButtonTest, ReleaseInsidePlaysTheClickOnceThenFires) {
    KVButton* b = makeButton();
    b->setTraceName("play");
    std::vector<std::string> soundsAtFire;
    b->setVoidTouchDownCallback([&] {
        ++fired;
        // Copies the list of sounds at the moment the action runs. Checking `plays` after the tap
        // could not tell which of the two came first.
        soundsAtFire = plays;
    });
    tap(200, 200);
    EXPECT_EQ(fired, 1);
    ASSERT_EQ(soundsAtFire.size(), 1u) << "the click comes before the action";
    EXPECT_EQ(soundsAtFire[0], "MP3/button_click_0.mp3");
    EXPECT_EQ(b->getClickSoundPath(), "MP3/button_click_0.mp3");
    // Asserted rather than expected, because the next line indexes the first event.
    ASSERT_EQ(TraceRecorder::events("button").size(), 1u);
    EXPECT_NE(TraceRecorder::events("button")[0].find("\"name\":\"play\""), std::string::npos);
    ASSERT_EQ(TraceRecorder::events("sound").size(), 1u);
    EXPECT_NE(TraceRecorder::events("sound")[0].find("button_click_0"), std::string::npos);
}

TEST_F(KVButtonTest, WithEffectsOffTheActionFiresSilently) {
    makeButton();
    // The switch is static on the director, so it acts on sound effects as a whole and not on this
    // button.
    SoundDirector::setSoundEffectsOn(false);
    tap(200, 200);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(TraceRecorder::events("sound").empty());
}

// The click belongs to the action: with no callback set the button still takes the touch, but
// there is nothing to announce.
TEST_F(KVButtonTest, WithoutAnActionAReleaseIsSilent) {
    KVButton* b = KVButton::createWithSize({100, 100});
    b->setPosition(200, 200);
    parent_->addChild(b);
    tap(200, 200);
    EXPECT_EQ(reachedBelow, 0) << "still claimed";
    EXPECT_TRUE(plays.empty());
}

// Being active is checked at the release as well as at the press. The content must still return to
// full size, or the button would stay shrunk.
TEST_F(KVButtonTest, ButtonMadeInactiveWhileHeldFiresNothing) {
    KVButton* b = makeButton();
    down(200, 200);
    b->setActive(false);
    up(200, 200);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(b->getContentSprite()->getScaleX(), 1.0f);
}

// The button is removed while its own release is being handled. The callback goes on to use its
// captured `this` after the removal, so it has to stay alive until it returns, and `b` must not be
// used after the first tap.
TEST_F(KVButtonTest, ActionMayRemoveTheButtonAndItsScreen) {
    KVButton* b = makeButton();
    b->setVoidTouchDownCallback([this] {
        ++fired;
        parent_->removeFromParent(); // drops the last reference to the button
        parent_ = nullptr;
    });
    tap(200, 200);
    frames(1);
    EXPECT_EQ(fired, 1);
    tap(200, 200);
    EXPECT_EQ(fired, 1);
    // Only the second tap gets here; the first was claimed by the button.
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(KVButtonTest, RemovedAndAddedAgainTheButtonStillAnswers) {
    KVButton* b = makeButton();
    // Without this extra reference the removal would drop the last one and destroy the button
    // before it is added again. It is given back once the parent holds the button.
    b->retain();
    b->removeFromParent();
    parent_->addChild(b);
    b->release();
    tap(200, 200);
    EXPECT_EQ(fired, 1);
}

// --- factories ------------------------------------------------------------------

TEST_F(KVButtonTest, ImageButtonTakesThePictureSizeAndShowsOnlyThePicture) {
    KVButton* b = KVButton::createWithImage("menu/button_rate.png");
    ASSERT_NE(b, nullptr);
    engine::Sprite* picture = b->getContentSprite();
    ASSERT_NE(picture->getTexture(), nullptr);
    EXPECT_EQ(b->getContentSize(), picture->getTexture()->getContentSize());
    // The button's own sprite is invisible while its child is opaque, so opacity must not pass
    // down from the button to the content.
    EXPECT_EQ(b->getOpacity(), 0);
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(picture->getPosition(),
              engine::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2));
    EXPECT_EQ(b->getContentSprite(), picture) << "the same content sprite every time";
    b->fitToWidth(30);
    // Measured on the bounding box, which takes in scale as well as content size.
    EXPECT_FLOAT_EQ(b->getBoundingBox().size.width, 30);
}

TEST_F(KVButtonTest, SizedButtonShowsAWhiteRectangleOfThatSize) {
    KVButton* b = KVButton::createWithSize({80, 40});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(b->getOpacity(), 0);
    engine::Sprite* content = b->getContentSprite();
    EXPECT_EQ(content->getTexture(), nullptr);
    EXPECT_EQ(content->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(content->getColor(), engine::Color3B::white());
    EXPECT_EQ(content->getPosition(), engine::Vec2(40, 20));
    // Resizing the button must carry the content along: its size follows and its centre moves to
    // half the new size, (30, 30).
    b->setContentSize({60, 60});
    EXPECT_EQ(content->getContentSize(), engine::Size(60, 60));
    EXPECT_EQ(content->getPosition(), engine::Vec2(30, 30));
}

TEST_F(KVButtonTest, MissingPictureIsLoggedOnceAndLeavesAnEmptyButtonOfItsPlace) {
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    KVButton* a = KVButton::createWithImage("menu/no_such_picture.png");
    KVButton* b = KVButton::createWithImage("menu/no_such_picture.png");
    // Taken off before the first assertion. A failing ASSERT leaves the test at once, and the sink
    // would then still refer to the local `logged`.
    engine::setLogSink(nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("menu/no_such_picture.png"), std::string::npos);
    EXPECT_EQ(a->getContentSize(), engine::Size());

    // A width of zero cannot be scaled up to 50, so the empty button takes a 50 × 50 content size
    // and keeps scale 1. Around (200, 200) it then covers 175 to 225, which takes in the tap at
    // (220, 220).
    a->fitToWidth(50);
    EXPECT_EQ(a->getContentSize(), engine::Size(50, 50));
    EXPECT_FLOAT_EQ(a->getScale(), 1.0f);
    a->setPosition(200, 200);
    a->setVoidTouchDownCallback([this] { ++fired; });
    parent_->addChild(a);
    tap(220, 220);
    EXPECT_EQ(fired, 1) << "it still works where it belongs";
    pixelAt(0, 0); // draws without trouble
}

} // namespace
