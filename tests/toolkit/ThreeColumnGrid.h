// A collection view delegate that lays its grid out as the shop lays out its
// skins: one section of square cells, three to a row across the view, with
// a gap of a tenth of a cell above the first row. Its cells are of class
// Cell (made with its init()), reused by index. For the pictures and the
// benchmark of a shop-like grid.
#pragma once

#include "toolkit/KVCollectionView.h"
#include "toolkit/KVCollectionViewCell.h"
#include "toolkit/KVCollectionViewDelegate.h"

#include "engine/core/Ref.h"

template <class Cell> class ThreeColumnGrid : public plinkzar::KVCollectionViewDelegate {
public:
    using View = plinkzar::KVCollectionView;

    explicit ThreeColumnGrid(int items) : items_(items) {}

    int getNumberOfSections(View*) override { return 1; }
    int getNumberOfItems(View*, int) override { return items_; }
    engine::Size getCellSize(View* view) override {
        float side = view->getContentSize().width / 3;
        return engine::Size(side, side);
    }
    plinkzar::KVCollectionViewCell* getCellItem(View* view, int section, int item) override {
        plinkzar::KVCollectionViewCell* cell = view->dequeCellItem(section, item);
        if (!cell) {
            cell = engine::createAndInit<Cell>();
            view->addCell(cell);
        }
        return cell;
    }
    float getSeperatorBefore(View* view, int) override { return getCellSize(view).height * 0.1f; }

private:
    int items_;
};
