#include "progress/ShopItem.h"

ShopItem* ShopItem::create() {
    auto* item = new ShopItem();
    item->autorelease();
    return item;
}

ShopItem::~ShopItem() = default;
