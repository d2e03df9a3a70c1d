// What the shop manager tells its delegate (the running game scene): the
// selected skin changed. The default does nothing.
#pragma once

#include "progress/Shop.h"

namespace plinkzar {

class ShopManagerDelegate {
public:
    virtual ~ShopManagerDelegate() = default;
    virtual void shop_item_selected_didchange(SHOP_ITEM /*item*/) {}
};

} // namespace plinkzar
