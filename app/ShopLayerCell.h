// One skin of the shop's grid: a cell of the collection view that draws the
// skin it was given with its frames, its price or its picture, and a small
// circling motion while it is the selected skin.
//
// What shows follows three facts, redrawn by updateContent():
// - always the plain frame;
// - not owned: the locked frame over it and the price tag (150 and a coin),
//   not the picture, so a locked skin is a padlock and a price;
// - selected: the green selected frame on top (also over a locked frame:
//   a selection the shop file no longer lists as owned shows it so);
// - owned: the skin's picture, tinted with the skin's colour; owned and
//   selected, the picture circles inside the frame (a first move in, then a
//   loop of four moves), and stops at the centre when either fact goes.
//
// The five parts are made on the first updateContent() and kept; the cell
// keeps its item (retained). The price tag is a coin counter, which is a
// button: it is made inactive so that it never takes a touch meant for the
// grid beneath it. Sizes are fractions of the cell's size w × h, in points.
#pragma once

#include "progress/ShopItem.h"
#include "toolkit/KVCollectionViewCell.h"

#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Sprite;
}

namespace plinkzar {

class CoinsAmmountSprite;

class ShopLayerCell : public KVCollectionViewCell {
public:
    /// Action tags of the selected skin's motion: the first moves in, and
    /// the endless loop that follows them.
    static constexpr int kMoveInTag = 122;
    static constexpr int kCircleTag = 123;
    /// The selected frame's green.
    static constexpr engine::Color3B kSelectedColor{65, 251, 48};

    /// An empty cell; the collection view gives it its size.
    static ShopLayerCell* create();
    ~ShopLayerCell() override;

    /// Redraws the cell from its item and its two flags (see above).
    void updateContent() override;

    /// The skin shown; the cell retains it. Null until set.
    void setItem(ShopItem* item);
    ShopItem* getItem() const { return item_.get(); }

    void setSelected(bool selected) { selected_ = selected; }
    /// Stores the flag only; animated and callback are not used.
    void setSelected(bool selected, bool animated, std::function<void()> callback);
    bool isSelected() const { return selected_; }
    void setIsPurchased(bool purchased) { purchased_ = purchased; }
    bool getIsPurchased() const { return purchased_; }

    // The parts; null before the first updateContent().
    engine::Sprite* getFrame() const { return frame_; }
    engine::Sprite* getLockedFrame() const { return lockedFrame_; }
    engine::Sprite* getSelectedFrame() const { return selectedFrame_; }
    CoinsAmmountSprite* getPriceTag() const { return priceTag_; }
    engine::Sprite* getSkinImage() const { return skinImage_; }

    /// True while the skin's picture circles (or moves in to do so).
    bool isCircling() const;

    /// Prefer create; the constructor leaves the object uninitialised.
    ShopLayerCell() = default;

private:
    /// Makes the five parts for a cell of size w × h.
    void makeParts(float w, float h);
    /// The first moves in, then the loop (both tagged).
    void startCircling(float w, float h);

    engine::RefPtr<ShopItem> item_;
    bool selected_ = false;
    bool purchased_ = false;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* lockedFrame_ = nullptr;
    engine::Sprite* selectedFrame_ = nullptr;
    CoinsAmmountSprite* priceTag_ = nullptr;
    engine::Sprite* skinImage_ = nullptr;
};

} // namespace plinkzar
