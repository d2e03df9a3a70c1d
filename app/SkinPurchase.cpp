/*
 * Checks the stored balance, then makes the three writes of a purchase in a fixed order, reporting
 * each to an optional hook kept in a function-local static.
 */
#include "app/SkinPurchase.h"

#include "app/Game.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"

#include <utility>

namespace plinkzar {

namespace {

std::function<void(SkinPurchase::Step)>& stepHook() {
    static std::function<void(SkinPurchase::Step)> hook;
    return hook;
}

void reached(SkinPurchase::Step step) {
    if (stepHook()) {
        stepHook()(step);
    }
}

} // namespace

bool SkinPurchase::canAfford() {
    // A missing balance reads as 0. The exact price is enough: 150 coins buy a skin and leave 0,
    // while 149 are refused.
    return KVUserDefault::getInstance()->getIntegerForKey(Game::kCoinsKey, 0) >= Shop::kItemPrice;
}

bool SkinPurchase::buy(SHOP_ITEM id) {
    if (!canAfford()) {
        return false;
    }
    std::shared_ptr<ShopManager> shop = ShopManager::getInstance();
    shop->set_item_purchase(id);
    reached(Step::OwnershipWritten);
    Game::addCoins(-Shop::kItemPrice);
    reached(Step::CoinsWritten);
    shop->set_item_selected(id);
    reached(Step::SelectionWritten);
    return true;
}

void SkinPurchase::setStepHook(std::function<void(Step)> hook) {
    stepHook() = std::move(hook);
}

} // namespace plinkzar
