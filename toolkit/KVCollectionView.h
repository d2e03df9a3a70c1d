// A vertically scrolling grid of cells in sections, on a scroll view. The
// delegate supplies the sections, their items, one cell size and the cells;
// the view lays the cells out in rows hanging from the top of its container
// (as many per row as fit the view's width, a single column centred), with
// the delegate's gaps before and after each section.
//
// Cells are reused by (section, item): the delegate's getCellItem first asks
// dequeCellItem and only makes a cell when none is there. A reload drops
// every cell first, so each reload builds fresh cells, each bound to its one
// index for life.
//
// Every 0.05 s the view hides the cells outside its viewport (so they cost
// nothing to draw) and shows those that come back, telling the delegate.
//
// Taps: a touch that goes down on a cell presses it (scale 0.95 when
// ScaleCellonTouch is on) and selects it when the finger lifts, unless it
// strayed more than 2.5 % of the screen's width from where it went down or
// left the cell: then the touch is a drag and selects nothing. A tap also
// stops a glide. A cancelled touch selects nothing.
//
// Ownership: cells are children of the container and are also retained by
// the view's list until the next reload. The delegate is not owned.
#pragma once

#include "toolkit/KVCollectionViewCell.h"
#include "toolkit/KVCollectionViewDelegate.h"
#include "toolkit/KVScrollView.h"

#include "engine/core/Ref.h"

#include <vector>

namespace plinkzar {

class KVCollectionView : public KVScrollView {
public:
    /// The press effect's scale.
    static constexpr float kPressedScale = 0.95f;
    /// How far a tap may stray, as a fraction of the screen's visible width.
    static constexpr float kTapTolerance = 0.025f;
    /// Seconds between two visibility updates.
    static constexpr float kVisibilityInterval = 0.05f;

    /// A view of that size in points, its content at the top; null on failure.
    static KVCollectionView* createWithSize(const engine::Size& size);
    ~KVCollectionView() override;

    /// Not owned; may be null (then reloadData logs and does nothing).
    virtual KVCollectionViewDelegate* getCollectionViewDelegate() const { return delegate_; }
    virtual void setCollectionViewDelegate(KVCollectionViewDelegate* delegate) {
        delegate_ = delegate;
    }
    /// Every cell laid out, in creation order (a copy; the cells stay the
    /// view's).
    virtual std::vector<KVCollectionViewCell*> getCells() const;
    virtual bool getScaleCellonTouch() const { return scaleCellOnTouch_; }
    virtual void setScaleCellonTouch(bool on) { scaleCellOnTouch_ = on; }
    /// The cell under the current touch while it still counts as a tap.
    virtual KVCollectionViewCell* getTouchedCell() const { return touchedCell_; }
    virtual void setTouchedCell(KVCollectionViewCell* cell) { touchedCell_ = cell; }

    /// Drops every cell and lays the grid out again from the delegate.
    void reloadData();
    /// The first cell laid out for (section, item), or null.
    KVCollectionViewCell* dequeCellItem(int section, int item) const;
    /// For getCellItem: the cell gets the grid's cell size, joins the
    /// container if it has no parent, and is kept by the view. Null is
    /// ignored.
    void addCell(KVCollectionViewCell* cell);

    /// The node's box, in world points, contains the world point.
    bool isTouchingSprite(const engine::Vec2& point, const engine::Node* node) const;
    void didSelectEffect(KVCollectionViewCell* cell);
    void didUnSelectEffect(KVCollectionViewCell* cell);
    /// Shows the cells that meet the viewport and hides the others.
    void visibilityUpdate(float dt);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    /// Prefer createWithSize; the constructor leaves the object uninitialised.
    KVCollectionView() = default;

private:
    /// Cells that fit side by side in the view's width; at least one.
    int cellsPerRow(float cellWidth) const;
    /// Lays out one section from the cursor (x, y) and moves it down.
    void layoutSection(int section, int perRow, const engine::Size& cellSize, float& y);
    /// The touch is still a tap on cell.
    bool isTap(const engine::Touch* touch, const KVCollectionViewCell* cell) const;
    /// Ends the touched cell's press; with select, tells the delegate of
    /// the tap (when the touch was one).
    void releaseTouchedCell(const engine::Touch* touch, bool select);

    KVCollectionViewDelegate* delegate_ = nullptr;
    std::vector<engine::RefPtr<KVCollectionViewCell>> cells_;
    bool scaleCellOnTouch_ = false;
    KVCollectionViewCell* touchedCell_ = nullptr;
};

} // namespace plinkzar
