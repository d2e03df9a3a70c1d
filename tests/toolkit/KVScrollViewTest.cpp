// The scroll view: the rubber band, the glide after a flick and how it
// decays and stops, the spring back to the nearest end, what a release
// after a rest or from the end does, container sizes, and which touches the
// view claims.
#include "ViewFixture.h"

#include "toolkit/KVScrollView.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;
using engine::Size;
using engine::Vec2;

namespace {

// A view 400 x 600 in the middle of the 540 x 960 screen over a container
// 1500 high: at rest the content position runs from 600 to 1500.
constexpr float kViewW = 400;
constexpr float kViewH = 600;
constexpr float kContentH = 1500;
const Vec2 kCentre(270, 480);

class ScrollView : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        view_ = KVScrollView::createWithSize(Size(kViewW, kViewH));
        view_->setPosition(kCentre);
        view_->setContainerSize(Size(kViewW, contentHeight_));
        scene_->addChild(view_);
    }

    float content() const { return view_->getContentPosition().y; }
    float shown() { return view_->getContainer()->getPositionY(); }

    /// Puts the content at position y without a touch.
    void placeAt(float y) {
        view_->scrollToTop();
        view_->getContainer(); // made before the marker moves
        down(kCentre);
        moveBy(Vec2(0, y - content()));
        frames(5);
        up();
        view_->setInertionPoint(Vec2());
        frames(1);
    }

    /// Runs frames until the content rests (or `limit` frames), returning
    /// the content position of every frame.
    std::vector<float> settle(int limit = 600) {
        std::vector<float> ys;
        for (int i = 0; i < limit; ++i) {
            frames(1);
            ys.push_back(content());
        }
        return ys;
    }

    float contentHeight_ = kContentH;
    KVScrollView* view_ = nullptr;
};

struct BandCase {
    const char* name;
    float content;
    float shown;
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class RubberBand : public ScrollView, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RubberBand, ShowsAThirdOfTheOvershootUpToAThousandPoints) {
    view_->setContainerPosition(Vec2(0, GetParam().content));
    EXPECT_NEAR(shown(), GetParam().shown, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(ContentPositions, RubberBand,
                         ::testing::Values(BandCase{"AtTheTop", 600, 600},
                                           BandCase{"Inside", 1000, 1000},
                                           BandCase{"AtTheBottom", 1500, 1500},
                                           // 100 points of overshoot show as 35.
                                           BandCase{"PastTheTop", 500, 565},
                                           BandCase{"PastTheBottom", 1600, 1535},
                                           // The cap is reached at about 2857 points of overshoot.
                                           BandCase{"AtTheTopCap", 600 - 2857.2f, -400},
                                           BandCase{"FarPastTheTop", 600 - 6000, -400},
                                           BandCase{"FarPastTheBottom", 1500 + 6000, 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollView, DragPastTheTopFollowsTheFingerWithTheRubberBand) {
    down(kCentre);
    frames(1);
    moveBy(Vec2(0, -100)); // the finger goes down: the content is pulled down
    EXPECT_FLOAT_EQ(content(), 500);
    EXPECT_NEAR(shown(), 565, 0.01f);
    EXPECT_TRUE(view_->isDraggingTop());
    EXPECT_FALSE(view_->isDraggingBottom());
}

TEST_F(ScrollView, FlickGlidesAboutItsInertiaDecayingEveryFrameAndStops) {
    // Five steps of 10 points upwards: about 2 x 10 x 20 = 400 points.
    drag(kCentre, Vec2(0, 10), 5);
    float inertia = view_->getInertionPoint().y;
    EXPECT_NEAR(inertia, -400, 15);
    float released = content();

    std::vector<float> ys = settle();
    float previousStep = 1e9f;
    int moving = 0;
    float last = released;
    for (float y : ys) {
        float step = y - last;
        last = y;
        if (step == 0) {
            break;
        }
        ++moving;
        EXPECT_GT(step, 0); // upwards, the way the finger went
        EXPECT_LT(step, previousStep);
        previousStep = step;
    }
    EXPECT_GT(moving, 100);                         // a glide of many frames...
    EXPECT_EQ(ys.back(), ys[ys.size() - 2]);        // ...that ends,
    EXPECT_EQ(view_->getInertionPoint(), Vec2());   // spent,
    EXPECT_NEAR(ys.back() - released, -inertia, 2); // about the inertia long
    EXPECT_FALSE(view_->isDraggingTop());
    EXPECT_FALSE(view_->isDraggingBottom());
}

TEST_F(ScrollView, FastFlickIsCappedAtTwiceTheScreenHeight) {
    view_->setContainerSize(Size(kViewW, 40000));
    drag(kCentre, Vec2(0, 100), 3);
    EXPECT_FLOAT_EQ(view_->getInertionPoint().y, -2 * 960);
    EXPECT_LE(std::fabs(view_->getInertionPoint().x), 1.5f * 960);
    drag(kCentre, Vec2(0, -100), 2);
    EXPECT_FLOAT_EQ(view_->getInertionPoint().y, 2 * 960);
}

struct RestCase {
    const char* name;
    int framesSinceLastMove;
    bool glides;
};

void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class ReleaseAfterRest : public ScrollView, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ReleaseAfterRest, StopsDeadFromFourFramesOn) {
    placeAt(1000);
    // drag() lets one frame pass after the last move.
    drag(kCentre, Vec2(0, 8), 6, GetParam().framesSinceLastMove - 1);
    float released = content();
    frames(30);
    EXPECT_EQ(content() != released, GetParam().glides);
    EXPECT_EQ(view_->getInertionPoint() == Vec2(), !GetParam().glides);
}

INSTANTIATE_TEST_SUITE_P(Rests, ReleaseAfterRest,
                         ::testing::Values(RestCase{"OneFrame", 1, true},
                                           RestCase{"ThreeFrames", 3, true},
                                           RestCase{"FourFrames", 4, false},
                                           RestCase{"ManyFrames", 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollView, ReleasePastTheTopAfterADragFromTheTopSpringsStraightBack) {
    drag(kCentre, Vec2(0, -20), 5); // pulled down 100 points, released moving
    EXPECT_EQ(view_->getInertionPoint(), Vec2());
    float start = shown();
    ASSERT_LT(start, kViewH);
    float last = start;
    for (float y : settle(120)) {
        (void)y;
        EXPECT_GE(shown(), last); // straight back up, never away
        EXPECT_LE(shown(), kViewH);
        last = shown();
    }
    EXPECT_NEAR(shown(), kViewH, 0.01f);
}

struct EndCase {
    const char* name;
    float start;   // content position before the drag
    float step;    // finger's step per frame (up is positive)
    int steps;     // moves
    float restsAt; // the end it comes back to
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class SpringBack : public ScrollView, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SpringBack, ReturnsToTheNearestEnd) {
    const EndCase& c = GetParam();
    placeAt(c.start);
    drag(kCentre, Vec2(0, c.step), c.steps);
    std::vector<float> ys = settle();
    bool passed = false;
    for (float y : ys) {
        passed = passed || y < kViewH - 1 || y > kContentH + 1;
    }
    EXPECT_TRUE(passed) << "the content never went past an end";
    // It arrives: exactly at the end, no longer past it.
    EXPECT_FLOAT_EQ(shown(), c.restsAt);
    EXPECT_FLOAT_EQ(content(), c.restsAt);
    EXPECT_FALSE(view_->isDraggingTop() || view_->isDraggingBottom());
}

INSTANTIATE_TEST_SUITE_P(Ends, SpringBack,
                         ::testing::Values(
                             // Pulled past an end from that end.
                             EndCase{"TopFromTheTop", 600, -30, 4, 600},
                             EndCase{"BottomFromTheBottom", 1500, 30, 4, 1500},
                             // Dragged from the middle past an end and released moving: the
                             // release pushes on, then the band brings it back.
                             EndCase{"TopFromTheMiddle", 900, -40, 10, 600},
                             EndCase{"BottomFromTheMiddle", 1200, 40, 10, 1500},
                             // A flick inside that glides into the end.
                             EndCase{"FlickIntoTheTop", 800, -12, 3, 600},
                             EndCase{"FlickIntoTheBottom", 1300, 12, 3, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollView, LongFrameDuringTheSpringBackStopsAtTheEnd) {
    drag(kCentre, Vec2(0, -20), 5);
    ASSERT_TRUE(view_->isDraggingTop());
    engine::Director::getInstance().mainLoop(0.5f); // a stall of half a second
    EXPECT_FLOAT_EQ(content(), kViewH);
    EXPECT_FLOAT_EQ(shown(), kViewH);
    frames(10);
    EXPECT_FLOAT_EQ(content(), kViewH);
}

TEST_F(ScrollView, GlidePastAnEndIsBrakedHard) {
    placeAt(800);
    drag(kCentre, Vec2(0, -12), 3); // about 490 points of glide toward the top
    float inertia = view_->getInertionPoint().y;
    ASSERT_GT(inertia, 400);
    float deepest = kViewH;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        deepest = std::min(deepest, shown());
    }
    // About 330 points of glide are left at the top; past it the glide is
    // cut by a quarter and spent three times as fast, so the band shows
    // little of it.
    EXPECT_LT(kViewH - deepest, 0.1f * inertia);
    EXPECT_NEAR(shown(), kViewH, 0.05f);
}

TEST_F(ScrollView, FingerOnAGlideHoldsItAndLiftingWithoutAMoveLeavesItThere) {
    view_->setContainerSize(Size(kViewW, 40000));
    drag(kCentre, Vec2(0, 10), 5);
    frames(10);
    ASSERT_NE(view_->getInertionPoint(), Vec2());
    down(kCentre);
    frames(1);
    up();
    float caught = content();
    frames(60);
    EXPECT_EQ(content(), caught);
    EXPECT_EQ(view_->getInertionPoint(), Vec2());
}

struct SizeCase {
    const char* name;
    Size asked;
    Size given;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class ContainerSize : public ScrollView, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ContainerSize, RaisesOnlyTheWidthOrElseTheHeightToTheView) {
    view_->setContainerSize(GetParam().asked);
    EXPECT_EQ(view_->getContainer()->getContentSize(), GetParam().given);
    EXPECT_EQ(view_->getClipRect(), engine::Rect(0, 0, kViewW, kViewH));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContainerSize,
                         ::testing::Values(SizeCase{"Taller", Size(400, 2000), Size(400, 2000)},
                                           SizeCase{"Shorter", Size(500, 200), Size(500, 600)},
                                           SizeCase{"Narrower", Size(300, 2000), Size(400, 2000)},
                                           SizeCase{"NarrowerAndShorter", Size(300, 200),
                                                    Size(400, 200)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollView, ClaimsOnlyTheFirstFingerInsideTheVisibleView) {
    down(kCentre, 1); // a second finger
    EXPECT_FALSE(view_->getIsTouching());
    moveBy(Vec2(0, 50), 1);
    EXPECT_FLOAT_EQ(content(), kViewH);
    up(1);

    down(Vec2(kCentre.x, 790)); // above the view (its top is at 780)
    EXPECT_FALSE(view_->getIsTouching());
    up();

    scene_->setVisible(false); // hidden with what holds it
    down(kCentre);
    EXPECT_FALSE(view_->getIsTouching());
    up();

    scene_->setVisible(true);
    down(Vec2(kCentre.x, 185)); // just inside the bottom edge
    EXPECT_TRUE(view_->getIsTouching());
    up();
    EXPECT_FALSE(view_->getIsTouching());
}

} // namespace
