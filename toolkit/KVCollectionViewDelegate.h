// What a collection view asks of its owner: the data (sections, items per
// section, one cell size for the whole grid, the cells themselves and the
// gaps around each section) and what it tells it (cells dropped, shown,
// hidden and tapped, and the end of a reload).
//
// The four data questions must be answered; the rest have empty defaults.
// getCellItem must return a cell for every (section, item) it is asked for:
// it first asks the view's dequeCellItem(section, item) and, when that gives
// nothing, makes a cell and hands it to the view's addCell. The view keeps
// a plain pointer to its delegate; a delegate that dies first must clear it.
#pragma once

#include "engine/core/Types.h"

namespace plinkzar {

class KVCollectionView;
class KVCollectionViewCell;

class KVCollectionViewDelegate {
public:
    virtual ~KVCollectionViewDelegate() = default;

    virtual int getNumberOfSections(KVCollectionView* view) = 0;
    virtual int getNumberOfItems(KVCollectionView* view, int section) = 0;
    /// The size of every cell, in points.
    virtual engine::Size getCellSize(KVCollectionView* view) = 0;
    virtual KVCollectionViewCell* getCellItem(KVCollectionView* view, int section, int item) = 0;
    /// The cell is about to leave the view (at the start of a reload).
    virtual void willDeleteCell(KVCollectionView*, KVCollectionViewCell*) {}
    /// Vertical gaps in points before and after a section.
    virtual float getSeperatorBefore(KVCollectionView*, int) { return 0; }
    virtual float getSeperatorAfter(KVCollectionView*, int) { return 0; }
    virtual void didBecomeVisible(KVCollectionView*, int, int) {}
    virtual void didBecomeUnVisible(KVCollectionView*, int, int) {}
    /// A tap on the cell: the finger stayed on it and close to where it
    /// went down.
    virtual void didSelectCell(KVCollectionView*, KVCollectionViewCell*) {}
    virtual void doAfterRealoadData() {}
};

} // namespace plinkzar
