// One cell of a collection view: a sprite that knows the (section, item) it
// shows and how many items its section has. The view sets the indices when
// it lays the cell out; a cell keeps them until the next reload throws it
// away, so a delegate that reuses cells by index always gets back the cell
// it made for that index.
//
// The cell's own sprite is made transparent by updateContent, so that only
// the children a subclass adds show. Subclasses override updateContent and
// call this one first. Owned by the view's container once added to it.
#pragma once

#include "engine/scene/Sprite.h"

namespace plinkzar {

class KVCollectionViewCell : public engine::Sprite {
public:
    /// An empty cell; the view gives it its size in addCell. Null on failure.
    static KVCollectionViewCell* create();
    ~KVCollectionViewCell() override;

    /// Redraws the cell from its state; here: the cell's own opacity to 0.
    virtual void updateContent();

    /// The item's index in its section; -1 until laid out.
    virtual int getItemIndex() const { return itemIndex_; }
    virtual void setItemIndex(int index) { itemIndex_ = index; }
    /// The number of items in the cell's section.
    virtual int getItemsInSection() const { return itemsInSection_; }
    virtual void setItemsInSection(int count) { itemsInSection_ = count; }
    /// The section's index; -1 until laid out.
    virtual int getSectionIndex() const { return sectionIndex_; }
    virtual void setSectionIndex(int index) { sectionIndex_ = index; }

    /// Prefer create; the constructor leaves the object uninitialised.
    KVCollectionViewCell() = default;

private:
    int itemIndex_ = -1;
    int itemsInSection_ = 0;
    int sectionIndex_ = -1;
};

} // namespace plinkzar
