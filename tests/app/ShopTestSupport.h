// Helpers for the tests that go through the shop: a fresh start of the shop
// state from the data folder, the stored balance, what the manager owns and
// selects, a skin's cell and a finger's tap on it, and the play calls of a
// sound among those an audio observer recorded.
#pragma once

#include "app/ShopLayer.h"
#include "app/ShopLayerCell.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/KeyValueStore.h"

#include <string>
#include <vector>

namespace shop_test {

/// The stored values and the shop manager as a new process finds the data
/// folder.
inline void restartShop() {
    engine::KeyValueStore::getInstance().reload();
    plinkzar::ShopManager::getInstance()->reload();
}

inline void setCoins(int coins) {
    plinkzar::KVUserDefault::getInstance()->setIntegerForKey("coins", coins);
}
inline int coins() {
    return plinkzar::KVUserDefault::getInstance()->getIntegerForKey("coins", 0);
}
inline bool owned(int id) {
    return plinkzar::ShopManager::getInstance()->is_item_purchased(
        static_cast<plinkzar::SHOP_ITEM>(id));
}
inline int selected() {
    return plinkzar::ShopManager::getInstance()->get_item_selected(
        plinkzar::SHOP_ITEMS_CATEGORY_BALLS);
}

inline plinkzar::ShopLayerCell* cellOf(const plinkzar::ShopLayer* shop, int id) {
    return shop ? shop->getCellOf(static_cast<plinkzar::SHOP_ITEM>(id)) : nullptr;
}
/// Where a node's anchor point is on screen.
inline engine::Vec2 onScreen(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}
/// A finger taps the middle of the skin's cell; false when there is none.
inline bool tapSkin(const plinkzar::ShopLayer* shop, int id) {
    plinkzar::ShopLayerCell* cell = cellOf(shop, id);
    if (!cell) {
        return false;
    }
    auto& input = engine::Director::getInstance().getEventDispatcher();
    input.dispatchTouchBegan(0, onScreen(cell));
    input.dispatchTouchEnded(0, onScreen(cell));
    return true;
}

/// Play calls of the sound among the recorded file paths.
inline size_t played(const std::vector<std::string>& plays, const std::string& name) {
    size_t n = 0;
    for (const std::string& path : plays) {
        n += path.find("MP3/" + name + ".mp3") != std::string::npos ? 1 : 0;
    }
    return n;
}

} // namespace shop_test
