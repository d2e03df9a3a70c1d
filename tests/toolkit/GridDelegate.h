// A collection view delegate for tests: sections of given item counts, one
// cell size, gaps before and after each section, and a record of what the
// view told it. Its cells carry a serial number and the index they were made
// for, so that a test can tell a cell that changed index from a new one.
#pragma once

#include "toolkit/KVCollectionView.h"
#include "toolkit/KVCollectionViewCell.h"
#include "toolkit/KVCollectionViewDelegate.h"

#include "engine/core/Ref.h"

#include <utility>
#include <vector>

class SerialCell : public plinkzar::KVCollectionViewCell {
public:
    static SerialCell* create(int section, int item) {
        auto* cell = engine::createAndInit<SerialCell>();
        static int next = 0;
        cell->serial = ++next;
        cell->madeFor = {section, item};
        return cell;
    }
    void updateContent() override {
        KVCollectionViewCell::updateContent();
        ++updates;
    }

    int serial = 0;
    std::pair<int, int> madeFor;
    int updates = 0;
};

class GridDelegate : public plinkzar::KVCollectionViewDelegate {
public:
    using View = plinkzar::KVCollectionView;
    using Cell = plinkzar::KVCollectionViewCell;
    using Index = std::pair<int, int>;

    int getNumberOfSections(View*) override { return static_cast<int>(items.size()); }
    int getNumberOfItems(View*, int section) override { return items.at(section); }
    engine::Size getCellSize(View*) override { return cellSize; }
    Cell* getCellItem(View* view, int section, int item) override {
        Cell* cell = view->dequeCellItem(section, item);
        if (!cell) {
            cell = SerialCell::create(section, item);
            view->addCell(cell);
        }
        return cell;
    }
    void willDeleteCell(View*, Cell* cell) override { deleted.push_back(cell); }
    float getSeperatorBefore(View*, int) override { return before; }
    float getSeperatorAfter(View*, int) override { return after; }
    void didBecomeVisible(View*, int section, int item) override {
        shown.push_back({section, item});
    }
    void didBecomeUnVisible(View*, int section, int item) override {
        hidden.push_back({section, item});
    }
    void didSelectCell(View* view, Cell* cell) override {
        selected.push_back(cell);
        if (onSelect) {
            onSelect(view, cell);
        }
    }
    void doAfterRealoadData() override { ++reloads; }

    std::vector<int> items{15};
    engine::Size cellSize{100, 100};
    float before = 0;
    float after = 0;
    void (*onSelect)(View*, Cell*) = nullptr;

    std::vector<Cell*> deleted;
    std::vector<Index> shown;
    std::vector<Index> hidden;
    std::vector<Cell*> selected;
    int reloads = 0;
};
