/*
 * Creates shop items whose first reference belongs to the autorelease pool.
 */
#include "progress/ShopItem.h"

namespace plinkzar {

ShopItem* ShopItem::create() {
    auto* item = new ShopItem();
    item->autorelease();
    return item;
}

ShopItem::~ShopItem() = default;

} // namespace plinkzar
