// The collection view's grid: rows hanging from the top of the container,
// sections with their gaps, a single column centred; reuse of cells by
// (section, item) and a reload that builds fresh cells; cells shown and
// hidden as they enter and leave the viewport; the missing-delegate line.
#include "GridDelegate.h"
#include "ViewFixture.h"

#include "LogCapture.h"

#include "toolkit/KVCollectionView.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace plinkzar;
using engine::Size;
using engine::Vec2;

namespace {

// The expected place of one cell. Its y counts from the container's bottom, so the first row has
// the largest value.
struct Centre {
    int section;
    int item;
    Vec2 at; // in the container
};

// One grid and its expected result. `items` holds the number of cells in each section, `before`
// and `after` are the gaps above and below every section, and `centres` may list just a sample of
// the cells.
struct LayoutCase {
    const char* name;
    Size view;
    Size cell;
    std::vector<int> items;
    float before;
    float after;
    Size container;
    std::vector<Centre> centres;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class CollectionLayout : public ViewFixture, public ::testing::WithParamInterface<LayoutCase> {};

// A cell's x is (column + 0.5) * cell width, and its y is counted down from the container's top.
// In SevenItems three cells of 200 fit in 600, so item 5 is in row 1, column 2: x = 2.5 * 200 =
// 500 and y = 700 - 1.5 * 200 = 400. With one cell to a row, x is the middle of the view instead.
TEST_P(CollectionLayout, PutsEachCellInItsRowFromTheTop) {
    const LayoutCase& c = GetParam();
    GridDelegate grid;
    grid.items = c.items;
    grid.cellSize = c.cell;
    grid.before = c.before;
    grid.after = c.after;
    KVCollectionView* view = KVCollectionView::createWithSize(c.view);
    view->setCollectionViewDelegate(&grid);
    view->reloadData();

    // The height is the sum of rows and gaps, but no less than the view's: three rows of 200 make
    // 600, which becomes 700.
    EXPECT_EQ(view->getContainer()->getContentSize(), c.container);
    for (const Centre& want : c.centres) {
        // Despite its name the call is a lookup: the cell found is still a child of the container,
        // as the last check in the loop shows.
        KVCollectionViewCell* cell = view->dequeCellItem(want.section, want.item);
        ASSERT_NE(cell, nullptr) << want.section << "/" << want.item;
        EXPECT_NEAR(cell->getPositionX(), want.at.x, 1e-3f) << want.section << "/" << want.item;
        EXPECT_NEAR(cell->getPositionY(), want.at.y, 1e-3f) << want.section << "/" << want.item;
        EXPECT_EQ(cell->getContentSize(), c.cell);
        EXPECT_EQ(cell->getParent(), view->getContainer());
    }
}

// In GapsAroundSections four rows of 200 and two pairs of gaps, 10 and 5, make 830. The first
// row's centre is 830 - 10 - 100 = 720 and the third's 320, so the section ends at 220; less 5, 10
// and half a cell, the next centre is 105. In CellWiderThanTheView 600 / 800 gives no whole cell,
// yet one is still placed in each row. In ThirdsOfAnOddWidth item 2 would drop to the second row
// if the count came out as 2.
INSTANTIATE_TEST_SUITE_P(
    Grids, CollectionLayout,
    ::testing::Values(
        // Three to a row; the container is raised to the view's 700.
        LayoutCase{"SevenItems",
                   Size(600, 700),
                   Size(200, 200),
                   {7},
                   0,
                   0,
                   Size(600, 700),
                   {{0, 0, {100, 600}},
                    {0, 1, {300, 600}},
                    {0, 2, {500, 600}},
                    {0, 3, {100, 400}},
                    {0, 5, {500, 400}},
                    {0, 6, {100, 200}}}},
        // A full last row: the next section starts right under it.
        LayoutCase{
            "NineItemsThenASection",
            Size(600, 700),
            Size(200, 200),
            {9, 2},
            0,
            0,
            Size(600, 800),
            {{0, 0, {100, 700}}, {0, 8, {500, 300}}, {1, 0, {100, 100}}, {1, 1, {300, 100}}}},
        // A partial last row still takes its height.
        LayoutCase{"SevenItemsThenASection",
                   Size(600, 700),
                   Size(200, 200),
                   {7, 1},
                   0,
                   0,
                   Size(600, 800),
                   {{0, 6, {100, 300}}, {1, 0, {100, 100}}}},
        LayoutCase{"GapsAroundSections",
                   Size(600, 700),
                   Size(200, 200),
                   {9, 1},
                   10,
                   5,
                   Size(600, 830),
                   {{0, 0, {100, 720}}, {0, 8, {500, 320}}, {1, 0, {100, 105}}}},
        LayoutCase{"OneCellPerRowIsCentred",
                   Size(600, 700),
                   Size(350, 100),
                   {3},
                   0,
                   0,
                   Size(600, 700),
                   {{0, 0, {300, 650}}, {0, 1, {300, 550}}, {0, 2, {300, 450}}}},
        LayoutCase{"CellWiderThanTheViewIsCentred",
                   Size(600, 700),
                   Size(800, 300),
                   {3},
                   0,
                   0,
                   Size(600, 900),
                   {{0, 0, {300, 750}}, {0, 2, {300, 150}}}},
        // A third of the width computed by multiplication divides back to
        // just under 3 in floats; still three to a row.
        LayoutCase{"ThirdsOfAnOddWidth",
                   Size(300.02f, 100),
                   Size(300.02f * (1.0f / 3.0f), 100),
                   {4},
                   0,
                   0,
                   Size(300.02f, 200),
                   {{0, 2, {300.02f * (5.0f / 6.0f), 150}}, {0, 3, {300.02f / 6.0f, 50}}}}),
    [](const auto& info) { return std::string(info.param.name); });

using Collection = ViewFixture;

TEST_F(Collection, LaidOutCellsKnowTheirIndexAndDrawInItemOrder) {
    GridDelegate grid;
    grid.items = {4, 2};
    KVCollectionView* view = KVCollectionView::createWithSize(Size(300, 400));
    view->setCollectionViewDelegate(&grid);
    view->reloadData();

    std::vector<KVCollectionViewCell*> cells = view->getCells();
    ASSERT_EQ(cells.size(), 6u);
    for (KVCollectionViewCell* cell : cells) {
        // The cast is unchecked and relies on the delegate making a SerialCell for every index.
        auto* serial = static_cast<SerialCell*>(cell);
        EXPECT_EQ(serial->madeFor, std::make_pair(cell->getSectionIndex(), cell->getItemIndex()));
        EXPECT_EQ(cell->getItemsInSection(), grid.items[cell->getSectionIndex()]);
        // The order counts within the section, so the first cell of each section has z order 0.
        EXPECT_EQ(cell->getLocalZOrder(), cell->getItemIndex());
        // One reload asks for one update per cell.
        EXPECT_EQ(serial->updates, 1);
        EXPECT_EQ(cell->getOpacity(), 0); // only a cell's children show
    }
    EXPECT_EQ(grid.reloads, 1);
}

// Fifteen cells in rows of three make 500 points under a view 200 high, which leaves room to
// scroll.
TEST_F(Collection, CellsStayBoundToTheirIndexAndEachReloadBuildsFreshOnes) {
    GridDelegate grid;
    grid.items = {15};
    KVCollectionView* view = KVCollectionView::createWithSize(Size(300, 200));
    view->setPosition(270, 480);
    scene_->addChild(view);
    view->setCollectionViewDelegate(&grid);
    view->reloadData();

    std::vector<KVCollectionViewCell*> first = view->getCells();
    // Serial numbers are kept because addresses would not do: a fresh cell may be given the memory
    // of a deleted one.
    std::set<int> firstSerials;
    for (KVCollectionViewCell* cell : first) {
        firstSerials.insert(static_cast<SerialCell*>(cell)->serial);
    }
    // Asking again within the same layout finds the cell made for the index.
    EXPECT_EQ(grid.getCellItem(view, 0, 7), first[7]);
    EXPECT_EQ(view->getCells().size(), 15u);

    // Scrolling hides and shows cells; none changes index on the way.
    drag(Vec2(270, 480), Vec2(0, 20), 10);
    // Gives the glide after the release time to run and the visibility updates time to follow.
    frames(90);
    drag(Vec2(270, 480), Vec2(0, -20), 10);
    frames(90);
    // Without at least one cell hidden and one shown, the index check below would prove nothing
    // about scrolling.
    ASSERT_FALSE(grid.hidden.empty());
    ASSERT_FALSE(grid.shown.empty());
    for (KVCollectionViewCell* cell : view->getCells()) {
        EXPECT_EQ(static_cast<SerialCell*>(cell)->madeFor,
                  std::make_pair(cell->getSectionIndex(), cell->getItemIndex()));
    }

    view->reloadData();
    // The old pointers are only compared here, never followed, since the reload may have destroyed
    // the cells.
    EXPECT_EQ(grid.deleted, first);
    std::vector<KVCollectionViewCell*> second = view->getCells();
    ASSERT_EQ(second.size(), 15u);
    for (KVCollectionViewCell* cell : second) {
        auto* serial = static_cast<SerialCell*>(cell);
        EXPECT_EQ(firstSerials.count(serial->serial), 0u) << "a cell survived the reload";
        EXPECT_EQ(serial->madeFor, std::make_pair(cell->getSectionIndex(), cell->getItemIndex()));
    }
    // The old cells must have left the container too, not just the view's list.
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 15u);
}

// Cells are added by hand, with no reload, so that two can share an index. Both are kept, and the
// lookup goes by the order they were added in.
TEST_F(Collection, DequeReturnsTheFirstOfTwoCellsWithTheSameIndex) {
    GridDelegate grid;
    KVCollectionView* view = KVCollectionView::createWithSize(Size(300, 200));
    view->setCollectionViewDelegate(&grid);
    KVCollectionViewCell* a = KVCollectionViewCell::create();
    KVCollectionViewCell* b = KVCollectionViewCell::create();
    for (KVCollectionViewCell* cell : {a, b}) {
        cell->setSectionIndex(0);
        cell->setItemIndex(2);
        view->addCell(cell);
    }
    EXPECT_EQ(view->dequeCellItem(0, 2), a);
    EXPECT_EQ(view->dequeCellItem(0, 1), nullptr);
    // Adding a cell is enough to give it the delegate's cell size.
    EXPECT_EQ(a->getContentSize(), grid.cellSize);
    // A null cell is ignored, so the count stays at two.
    view->addCell(nullptr);
    EXPECT_EQ(view->getCells().size(), 2u);
}

// The captured lines are compared whole, so the message must appear exactly once and in exactly
// these words.
TEST_F(Collection, WithoutADelegateAReloadLogsAndLeavesTheViewEmpty) {
    plinkzar_test::LogCapture log;
    KVCollectionView* view = KVCollectionView::createWithSize(Size(300, 200));
    view->reloadData();
    EXPECT_EQ(log.lines, std::vector<std::string>{"Could not load collectionview, delegate "
                                                  "[_collectionViewDelegate == NULL] not assigned "
                                                  "to controller"});
    EXPECT_TRUE(view->getCells().empty());
}

TEST_F(Collection, CellsOutsideTheViewportAreHiddenAndShownAgainWhenTheyReturn) {
    GridDelegate grid;
    grid.items = {30}; // ten rows of 100 under a view 200 high
    KVCollectionView* view = KVCollectionView::createWithSize(Size(300, 200));
    view->setPosition(270, 480);
    scene_->addChild(view);
    view->setCollectionViewDelegate(&grid);
    view->reloadData();
    frames(4); // a visibility update (every 0.05 s)

    // Collects the rows with at least one visible cell; with three to a row, items 12 to 14 give
    // row 4.
    auto visibleRows = [&] {
        std::set<int> rows;
        for (KVCollectionViewCell* cell : view->getCells()) {
            if (cell->isVisible()) {
                rows.insert(cell->getItemIndex() / 3);
            }
        }
        return rows;
    };
    EXPECT_EQ(visibleRows(), (std::set<int>{0, 1, 2})); // row 2 touches the bottom edge
    // Seven of the ten rows, three cells each.
    EXPECT_EQ(grid.hidden.size(), 21u);
    // Cells start out visible, and the delegate hears only of changes, so the nine cells in view
    // are not reported.
    EXPECT_TRUE(grid.shown.empty());

    // Scroll 450 points up, at rest: rows 4 to 6 meet the viewport.
    down(Vec2(270, 480));
    frames(1);
    // Made in one step, so that row 3 is not shown in passing. The viewport then covers 450 to 650
    // points from the top of the content, and row 4 (400 to 500) and row 6 (600 to 700) are partly
    // in it.
    moveBy(Vec2(0, 450));
    // A pause before lifting, so that the release starts no glide and the content stays at 450.
    frames(10);
    up();
    frames(4);
    EXPECT_EQ(visibleRows(), (std::set<int>{4, 5, 6}));
    std::vector<GridDelegate::Index> shown = grid.shown;
    // Sorted because the order in which cells are reported is not part of what is tested.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(
        shown,
        (std::vector<GridDelegate::Index>{
            {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 16}, {0, 17}, {0, 18}, {0, 19}, {0, 20}}));
}

} // namespace
