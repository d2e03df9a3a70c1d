/*
 * Lays out a delegate's sections of cells in a scrolling container, hides the cells outside the
 * viewport and turns short touches into selections. reloadData needs a delegate and a content
 * size: it drops the old cells, sizes the container, has each section laid out from the top down
 * and starts the repeated visibility check. Layout, visibility and touch handling all work on
 * cells_, while touchedCell_ is a plain pointer to one of its entries and must be cleared before
 * the list is emptied. Touches go to the scroll view first and are then judged as taps.
 */
#include "toolkit/KVCollectionView.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>

namespace plinkzar {

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
const char* const kVisibilityKey = "visibilityUpdate";
} // namespace

KVCollectionView* KVCollectionView::createWithSize(const Size& size) {
    return engine::createAndInit<KVCollectionView>(size);
}

KVCollectionView::~KVCollectionView() = default;

// The pointers are not owned by the caller and are only good while the view keeps the cells; the
// next reload drops them.
std::vector<KVCollectionViewCell*> KVCollectionView::getCells() const {
    std::vector<KVCollectionViewCell*> cells;
    cells.reserve(cells_.size());
    for (const auto& cell : cells_) {
        cells.push_back(cell.get());
    }
    return cells;
}

// --- layout ---------------------------------------------------------------

int KVCollectionView::cellsPerRow(float cellWidth) const {
    if (cellWidth <= 0) {
        return 1;
    }
    // A hair of slack, so that cells of exactly a third of the width are
    // three to a row even when the division rounds just below 3.
    int perRow = static_cast<int>(std::floor(getContentSize().width / cellWidth + 1e-4f));
    // A cell wider than the view gives 0 here, as 300 / 400 does. The row count is divided by this
    // number, so it must be at least 1.
    return std::max(1, perRow);
}

void KVCollectionView::reloadData() {
    if (!delegate_) {
        engine::log("Could not load collectionview, delegate [_collectionViewDelegate == NULL] not "
                    "assigned to controller");
        return;
    }
    touchedCell_ = nullptr;
    std::vector<engine::RefPtr<KVCollectionViewCell>> old;
    // The list is emptied before the delegate is called, so a lookup from willDeleteCell finds no
    // cell on its way out. The old list keeps the cells alive until all of them have been
    // announced and removed.
    old.swap(cells_);
    for (const auto& cell : old) {
        delegate_->willDeleteCell(this, cell.get());
        cell->removeFromParent();
    }
    old.clear();

    int sections = delegate_->getNumberOfSections(this);
    Size cellSize = delegate_->getCellSize(this);
    int perRow = cellsPerRow(cellSize.width);
    const Size& view = getContentSize();

    float height = 0;
    for (int s = 0; s < sections; ++s) {
        int items = std::max(0, delegate_->getNumberOfItems(this, s));
        // Rounds up: 7 items at 3 to a row give (7 + 2) / 3 = 3 rows.
        int rows = (items + perRow - 1) / perRow;
        height += delegate_->getSeperatorBefore(this, s) + rows * cellSize.height +
                  delegate_->getSeperatorAfter(this, s);
    }
    // Never lower than the view, so that short content starts at the top. With 300 of content in a
    // view of 500 the container is 500 high and the lowest 200 stay empty.
    setContainerSize(Size(view.width, std::max(height, view.height)));

    // Cells hang from the top of the container, row by row.
    float y = getContainer()->getContentSize().height;
    for (int s = 0; s < sections; ++s) {
        layoutSection(s, perRow, cellSize, y);
    }

    schedule([this](float dt) { visibilityUpdate(dt); }, kVisibilityInterval, kVisibilityKey);
    delegate_->doAfterRealoadData();
}

// y is the top edge of the next row in the container and is handed on from section to section; it
// falls as rows are added. With cells of 100 × 80, three to a row and y at 500, the first row has
// its centres at x 50, 150 and 250 and y 460, and the next row starts at 420.
void KVCollectionView::layoutSection(int section, int perRow, const Size& cellSize, float& y) {
    float x = 0;
    int col = 0;
    y -= delegate_->getSeperatorBefore(this, section);
    int items = std::max(0, delegate_->getNumberOfItems(this, section));
    for (int i = 0; i < items; ++i) {
        KVCollectionViewCell* cell = delegate_->getCellItem(this, section, i);
        ++col;
        // A delegate that forgot addCell still gets its cell laid out; one
        // that returned nothing leaves an empty slot.
        Size step = cellSize;
        if (cell) {
            // The delegate may have called addCell itself while making the cell; a second entry
            // would put it in the list twice.
            if (std::none_of(cells_.begin(), cells_.end(),
                             [cell](const auto& c) { return c.get() == cell; })) {
                addCell(cell);
            }
            cell->setSectionIndex(section);
            cell->setItemIndex(i);
            cell->setItemsInSection(items);
            cell->updateContent();
            cell->setLocalZOrder(i);
            // A single column is centred in the view whatever the cell's width.
            float cx = perRow == 1 ? getContentSize().width / 2 : x + cellSize.width / 2;
            cell->setPosition(cx, y - cellSize.height / 2);
            // Read after updateContent, which may have changed the cell's size.
            step = cell->getContentSize();
        }
        if (col < perRow) {
            x += step.width;
        } else {
            col = 0;
            x = 0;
            y -= step.height;
        }
    }
    // The last row was not full, so the loop has not stepped below it. With 7 items at 3 to a row
    // col ends at 1 and one more row is taken off; with 6 it ends at 0 and nothing is left to do.
    if (col != 0) {
        y -= cellSize.height;
    }
    y -= delegate_->getSeperatorAfter(this, section);
}

// Returns null when no cell has these indexes. During a reload the list fills up gradually, so a
// delegate asking then finds only cells already added.
KVCollectionViewCell* KVCollectionView::dequeCellItem(int section, int item) const {
    for (const auto& cell : cells_) {
        if (cell->getSectionIndex() == section && cell->getItemIndex() == item) {
            return cell.get();
        }
    }
    return nullptr;
}

void KVCollectionView::addCell(KVCollectionViewCell* cell) {
    if (!cell) {
        return;
    }
    if (delegate_) {
        cell->setContentSize(delegate_->getCellSize(this));
    }
    // A cell that already has a parent stays where it is. Duplicates are not checked here;
    // layoutSection does that before it calls.
    if (!cell->getParent()) {
        getContainer()->addChild(cell);
    }
    cells_.emplace_back(cell);
}

// --- visibility -------------------------------------------------------------

bool KVCollectionView::isTouchingSprite(const Vec2& point, const engine::Node* node) const {
    return node && worldBoxOf(node).containsPoint(point);
}

void KVCollectionView::visibilityUpdate(float) {
    Rect viewport = worldBoxOf(this);
    // The container's transform is worked out once and combined with each cell's own, which
    // assumes that the cells are direct children of the container.
    engine::AffineTransform container = getContainer()->getNodeToWorldTransform();
    // By index: a delegate that reloads from a callback replaces the list.
    for (size_t i = 0; i < cells_.size(); ++i) {
        KVCollectionViewCell* cell = cells_[i].get();
        const Size& s = cell->getContentSize();
        Rect box = engine::transformRect(Rect(0, 0, s.width, s.height),
                                         container * cell->getNodeToParentTransform());
        bool meets = box.intersects(viewport);
        // Only a change is reported, so the delegate is not called again on each check for a cell
        // that stays in view. The cell is not used after the callback, because a reload from there
        // may have released it.
        if (meets && !cell->isVisible()) {
            cell->setVisible(true);
            if (delegate_) {
                delegate_->didBecomeVisible(this, cell->getSectionIndex(), cell->getItemIndex());
            }
        } else if (!meets && cell->isVisible()) {
            cell->setVisible(false);
            if (delegate_) {
                delegate_->didBecomeUnVisible(this, cell->getSectionIndex(), cell->getItemIndex());
            }
        }
    }
}

// --- taps ---------------------------------------------------------------

void KVCollectionView::didSelectEffect(KVCollectionViewCell* cell) {
    if (cell) {
        cell->setScale(kPressedScale);
    }
}

void KVCollectionView::didUnSelectEffect(KVCollectionViewCell* cell) {
    if (cell) {
        cell->setScale(1.0f);
    }
}

// The distance is measured from where the touch began and allowed up to a share of the visible
// width. The finger must also still be over the cell.
bool KVCollectionView::isTap(const engine::Touch* touch, const KVCollectionViewCell* cell) const {
    float tolerance = kTapTolerance * engine::Director::getInstance().getVisibleSize().width;
    return touch->getLocation().distance(touch->getStartLocation()) <= tolerance &&
           isTouchingSprite(touch->getLocation(), cell);
}

bool KVCollectionView::onTouchBegan(engine::Touch* touch) {
    // The id is tested first, so a second finger never reaches the scroll view's handler.
    if (touch->getId() > 0 || !KVScrollView::onTouchBegan(touch)) {
        return false;
    }
    touchedCell_ = nullptr;
    for (const auto& cell : cells_) {
        if (isTouchingSprite(touch->getLocation(), cell.get())) {
            touchedCell_ = cell.get();
            break;
        }
    }
    if (touchedCell_ && scaleCellOnTouch_) {
        didSelectEffect(touchedCell_);
    }
    return true;
}

void KVCollectionView::onTouchMoved(engine::Touch* touch) {
    KVScrollView::onTouchMoved(touch);
    // Once the finger has strayed the cell is let go for good: coming back to it does not select
    // it.
    if (touchedCell_ && !isTap(touch, touchedCell_)) {
        releaseTouchedCell(touch, false);
    }
}

void KVCollectionView::onTouchEnded(engine::Touch* touch) {
    KVScrollView::onTouchEnded(touch);
    releaseTouchedCell(touch, true);
}

void KVCollectionView::onTouchCancelled(engine::Touch* touch) {
    // The system took the touch away: the content glides on as after a
    // release, but nothing was tapped.
    KVScrollView::onTouchEnded(touch);
    releaseTouchedCell(touch, false);
}

void KVCollectionView::releaseTouchedCell(const engine::Touch* touch, bool select) {
    KVCollectionViewCell* cell = touchedCell_;
    if (!cell) {
        return;
    }
    // Cleared before the delegate is called, so that nothing it triggers still finds this cell
    // marked as touched.
    touchedCell_ = nullptr;
    if (scaleCellOnTouch_) {
        // Restored before the tap test below, which then measures the cell at its full size.
        didUnSelectEffect(cell);
    }
    if (!select || !delegate_ || !isTap(touch, cell)) {
        return;
    }
    // The scroll view has just handled the release; resetting its glide keeps the content from
    // moving on after a selection.
    setInertionPoint(Vec2());
    // The delegate may close the screen that holds this view (the shop
    // closes on a tap of the selected skin): keep both alive until it
    // returns.
    engine::RefPtr<KVCollectionView> self(this);
    engine::RefPtr<KVCollectionViewCell> tapped(cell);
    delegate_->didSelectCell(this, cell);
}

} // namespace plinkzar
