/*
 * Puts the fixed catalogue, the data file's lists and the stored selection behind one shared
 * object. preload() builds the data model first, then settles the default skin, then reads the
 * selection, since each step relies on the one before. Later calls ask the model about ownership,
 * while the selection is answered from selected_ and written through to the user defaults.
 */
#include "progress/ShopManager.h"

#include "progress/KVUserDefault.h"

namespace plinkzar {

std::shared_ptr<ShopManager> ShopManager::getInstance() {
    // No delegate is set during this first load, so a default selection made in preload() is
    // announced to nobody; on a reload the delegate hears it.
    static std::shared_ptr<ShopManager> instance = [] {
        std::shared_ptr<ShopManager> manager(new ShopManager());
        manager->preload();
        return manager;
    }();
    return instance;
}

ShopManager::ShopManager() = default;

ShopManager::~ShopManager() = default;

void ShopManager::preload() {
    auto* model = new ShopDataModel(kDataFileName);
    dataModel_.reset(model);
    model->release(); // the RefPtr holds the one reference now

    if (!is_item_purchased(Shop::kDefaultItem)) {
        set_item_purchase(Shop::kDefaultItem);
        set_item_selected(Shop::kDefaultItem);
        set_item_not_new(Shop::kDefaultItem);
    }
    // Read after the block above, which has stored 2000 when the file was fresh; 0 is the fallback
    // for an absent key.
    selected_ =
        static_cast<SHOP_ITEM>(KVUserDefault::getInstance()->getIntegerForKey(kSelectedKey, 0));
    if (selected_ == 0) {
        set_item_purchase(Shop::kDefaultItem);
        set_item_selected(Shop::kDefaultItem);
        set_item_not_new(Shop::kDefaultItem);
    }
}

std::vector<SHOP_ITEM> ShopManager::get_items(SHOP_ITEMS_CATEGORY category, int n) const {
    return Shop::getItems(category, n);
}

ShopItem* ShopManager::get_item(SHOP_ITEM item) const {
    ShopItem* shopItem = ShopItem::create();
    shopItem->setId(item);
    shopItem->setImgPath(Shop::getItemImgPath(item));
    return shopItem;
}

SHOP_ITEM ShopManager::get_item_selected(SHOP_ITEMS_CATEGORY category) const {
    if (category != SHOP_ITEMS_CATEGORY_BALLS) {
        return static_cast<SHOP_ITEM>(0);
    }
    // A stored 2020 is answered as 2000 here while selected_ stays 2020.
    return Shop::isItem(selected_) ? selected_ : Shop::kDefaultItem;
}

void ShopManager::set_item_selected(SHOP_ITEM item) {
    if (item >= SHOP_ITEM_BALL_WHITE) {
        selected_ = item;
        KVUserDefault::getInstance()->setIntegerForKey(kSelectedKey, item);
    }
    // Called last, so a delegate that asks back finds the new selection in place.
    if (delegate_) {
        delegate_->shop_item_selected_didchange(item);
    }
}

bool ShopManager::is_item_purchased(SHOP_ITEM item) const {
    return dataModel_ && dataModel_->isPurchased(item);
}

void ShopManager::set_item_purchase(SHOP_ITEM item) {
    if (dataModel_) {
        dataModel_->purchase(item);
    }
}

void ShopManager::set_item_not_new(SHOP_ITEM item) {
    if (dataModel_) {
        dataModel_->set_as_not_new(item);
    }
}

std::vector<SHOP_ITEM> ShopManager::get_items_purchased(SHOP_ITEMS_CATEGORY category,
                                                        int /*n*/) const {
    std::vector<SHOP_ITEM> items;
    if (!dataModel_ ||
        (category != SHOP_ITEMS_CATEGORY_ALL && category != SHOP_ITEMS_CATEGORY_BALLS)) {
        return items;
    }
    for (int id : dataModel_->get_items()) {
        // There is no upper bound: an owned 2020 is returned for the ball skins, an owned 1999
        // only for all categories.
        if (category == SHOP_ITEMS_CATEGORY_ALL || id >= SHOP_ITEM_BALL_WHITE) {
            items.push_back(static_cast<SHOP_ITEM>(id));
        }
    }
    return items;
}

std::vector<SHOP_ITEM> ShopManager::get_items_locked(SHOP_ITEMS_CATEGORY category, int n) const {
    std::vector<SHOP_ITEM> locked;
    for (SHOP_ITEM item : Shop::getItems(category, n)) {
        if (!is_item_purchased(item)) {
            locked.push_back(item);
        }
    }
    return locked;
}

} // namespace plinkzar
