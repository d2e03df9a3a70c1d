// Taps on the collection view: which touches select a cell and which are
// drags, the press-scale effect, a tap that stops a glide, and a delegate
// that closes the screen holding the view from its selection callback.
#include "GridDelegate.h"
#include "ViewFixture.h"

#include "toolkit/KVCollectionView.h"

#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;
using engine::Size;
using engine::Vec2;

namespace {

// A view 300 x 400 in the middle of the 540 x 960 screen: 15 cells of
// 100 x 100, three to a row, five rows (100 points more than the view).
// A tap may stray 2.5 % of 540 = 13.5 points.
class CollectionTouch : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        view_ = KVCollectionView::createWithSize(Size(300, 400));
        view_->setPosition(270, 480);
        view_->setScaleCellonTouch(true);
        view_->setCollectionViewDelegate(&grid_);
        scene_->addChild(view_);
        view_->reloadData();
        frames(4);
    }

    KVCollectionViewCell* cell(int item) { return view_->dequeCellItem(0, item); }
    Vec2 centreOf(int item) { return cell(item)->convertToWorldSpaceAR(Vec2()); }
    bool allAtRest() {
        for (KVCollectionViewCell* c : view_->getCells()) {
            if (c->getScale() != 1.0f) {
                return false;
            }
        }
        return true;
    }

    GridDelegate grid_;
    KVCollectionView* view_ = nullptr;
};

struct Gesture {
    const char* name;
    Vec2 start; // from the centre of cell 4
    std::vector<Vec2> moves;
    int finger;
    bool cancelled;
    bool selects;
};

void PrintTo(const Gesture& c, std::ostream* os) {
    *os << c.name;
}

class TapOrDrag : public CollectionTouch, public ::testing::WithParamInterface<Gesture> {};

TEST_P(TapOrDrag, SelectsTheCellOnlyWhenTheFingerStaysCloseAndOnIt) {
    const Gesture& g = GetParam();
    down(centreOf(4) + g.start, g.finger);
    frames(1);
    for (Vec2 step : g.moves) {
        moveBy(step, g.finger);
    }
    if (g.cancelled) {
        cancel(g.finger);
    } else {
        up(g.finger);
    }
    if (g.selects) {
        EXPECT_EQ(grid_.selected, std::vector<GridDelegate::Cell*>{cell(4)});
    } else {
        EXPECT_TRUE(grid_.selected.empty());
    }
    EXPECT_TRUE(allAtRest());
    EXPECT_EQ(view_->getTouchedCell(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, TapOrDrag,
    ::testing::Values(
        Gesture{"Tap", {}, {}, 0, false, true},
        Gesture{"Wobble", {}, {{5, 0}, {-3, 4}, {2, -6}}, 0, false, true},
        Gesture{"JustWithinTolerance", {}, {{13, 0}}, 0, false, true},
        Gesture{"JustBeyondTolerance", {}, {{14, 0}}, 0, false, false},
        Gesture{"StrayAndComeBack", {}, {{0, 20}, {0, -20}}, 0, false, false},
        Gesture{"SlowDrag", {}, {{0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}}, 0, false, false},
        // Near the right edge, out of the pressed cell but
        // within the tolerance.
        Gesture{"OffTheCell", {45, 0}, {{10, 0}}, 0, false, false},
        Gesture{"SecondFinger", {}, {}, 1, false, false},
        Gesture{"Cancelled", {}, {}, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionTouch, PressedCellShrinksAndADragReleasesItAtOnce) {
    down(centreOf(4));
    EXPECT_EQ(view_->getTouchedCell(), cell(4));
    EXPECT_FLOAT_EQ(cell(4)->getScale(), 0.95f);
    frames(1);
    moveBy(Vec2(0, 8));
    EXPECT_FLOAT_EQ(cell(4)->getScale(), 0.95f);
    moveBy(Vec2(0, 8)); // 16 points from the start
    EXPECT_FLOAT_EQ(cell(4)->getScale(), 1.0f);
    EXPECT_EQ(view_->getTouchedCell(), nullptr);
    // Dragged across the grid and lifted over another cell: still a drag.
    for (int i = 0; i < 8; ++i) {
        moveBy(Vec2(0, 10));
    }
    up();
    EXPECT_TRUE(grid_.selected.empty());
    EXPECT_TRUE(allAtRest());
}

TEST_F(CollectionTouch, WithoutThePressEffectCellsKeepTheirScale) {
    view_->setScaleCellonTouch(false);
    down(centreOf(2));
    EXPECT_EQ(view_->getTouchedCell(), cell(2));
    EXPECT_TRUE(allAtRest());
    frames(1);
    up();
    EXPECT_EQ(grid_.selected, std::vector<GridDelegate::Cell*>{cell(2)});
}

TEST_F(CollectionTouch, TapDuringAGlideStopsItAndSelectsTheCellUnderTheFinger) {
    grid_.items = {60}; // twenty rows: room to glide
    view_->reloadData();
    frames(4);
    drag(Vec2(270, 480), Vec2(0, 6), 4);
    frames(3);
    float before = view_->getContentPosition().y;
    frames(1);
    ASSERT_NE(view_->getContentPosition().y, before) << "not gliding";

    Vec2 at(300, 500);
    down(at);
    frames(1);
    up();
    ASSERT_EQ(grid_.selected.size(), 1u);
    EXPECT_TRUE(view_->isTouchingSprite(at, grid_.selected[0]));
    EXPECT_EQ(view_->getInertionPoint(), Vec2());
    float caught = view_->getContentPosition().y;
    frames(60);
    EXPECT_EQ(view_->getContentPosition().y, caught);
}

TEST_F(CollectionTouch, DelegateMayCloseTheScreenFromItsSelection) {
    grid_.onSelect = [](GridDelegate::View* view, GridDelegate::Cell*) {
        view->getParent()->removeFromParent(); // the screen holding the view
    };
    engine::Node* screen = engine::Node::create();
    view_->retain();
    view_->removeFromParentAndCleanup(false);
    screen->addChild(view_);
    view_->release();
    scene_->addChild(screen);

    down(centreOf(7));
    frames(1);
    up();
    EXPECT_EQ(grid_.selected.size(), 1u);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    frames(5);
}

} // namespace
