// The shop state: which skins the player owns and has seen (kept in the shop
// data file "qorvex00") and which skin is selected for play (kept enciphered
// under "pball"). The shop screen buys and selects through it; the playing
// field reads the selection; the game scene, as delegate, hears of every
// selection change.
//
// The first use loads the data file and makes sure the default skin 2000 is
// owned and seen. A file that lacks it (a fresh or a reset file) also makes
// 2000 the selection, as does a missing or unreadable "pball". Otherwise the
// stored selection is taken as it is, even one the file does not list as
// owned; the shop screen then offers it for sale. A selection the catalogue
// does not know (set by hand, or by an older or newer version) reads as the
// default skin 2000, so the balls are drawn and the shop shows 2000
// selected; the stored value itself is kept (a newer version may know it)
// until the player selects another skin.
#pragma once

#include "engine/core/Ref.h"
#include "progress/Shop.h"
#include "progress/ShopDataModel.h"
#include "progress/ShopItem.h"
#include "progress/ShopManagerDelegate.h"

#include <memory>
#include <vector>

namespace plinkzar {

class ShopManager : public engine::Ref {
public:
    /// The stored key of the selected skin.
    static constexpr const char* kSelectedKey = "pball";
    /// The shop data file in the writable folder.
    static constexpr const char* kDataFileName = "qorvex00";

    /// The single manager; the first call creates it and loads the shop
    /// state. Main thread only.
    static std::shared_ptr<ShopManager> getInstance();
    ~ShopManager() override;

    std::vector<SHOP_ITEM> get_items(SHOP_ITEMS_CATEGORY category, int n = -1) const;
    /// A new, autoreleased item of that id with its picture.
    ShopItem* get_item(SHOP_ITEM item) const;

    /// The selected skin for the ball category (the default skin for a
    /// selection outside the catalogue); 0 for any other category.
    SHOP_ITEM get_item_selected(SHOP_ITEMS_CATEGORY category) const;
    /// Ids of 2000 and above become the selection and are stored; then, for
    /// any id, the delegate hears of it.
    void set_item_selected(SHOP_ITEM item);

    bool is_item_purchased(SHOP_ITEM item) const;
    void set_item_purchase(SHOP_ITEM item);
    void set_item_not_new(SHOP_ITEM item);

    /// Owned ids in the order bought: all for every category, ids of 2000
    /// and above for the ball skins, none for other values.
    std::vector<SHOP_ITEM> get_items_purchased(SHOP_ITEMS_CATEGORY category, int n = -1) const;
    /// Catalogue ids of the category not owned, in id order.
    std::vector<SHOP_ITEM> get_items_locked(SHOP_ITEMS_CATEGORY category, int n = -1) const;

    /// Not owned; may be null. The delegate must clear itself before it dies.
    virtual ShopManagerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(ShopManagerDelegate* delegate) { delegate_ = delegate; }

    /// Reads the shop data file and "pball" again from the current writable
    /// folder, as a new start of the process would (the delegate stays).
    /// For tests and tools that change the folder under a running manager.
    void reload() { preload(); }

    /// The loaded shop data (for tools and tests).
    const ShopDataModel* getDataModel() const { return dataModel_.get(); }

protected:
    ShopManager();
    /// Loads the data file and settles the default skin and the selection.
    void preload();

private:
    SHOP_ITEM selected_ = SHOP_ITEM_BALL_WHITE;
    engine::RefPtr<ShopDataModel> dataModel_;
    ShopManagerDelegate* delegate_ = nullptr;
};

} // namespace plinkzar
