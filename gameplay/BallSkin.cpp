/*
 * Turns the ball item selected in the shop into a picture, a tint and a firing sound, asking
 * ShopManager again on each call.
 */
#include "gameplay/BallSkin.h"

#include "gameplay/NodeSize.h"

#include "engine/scene/Sprite.h"
#include "progress/Shop.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

namespace plinkzar {

void BallSkin::applyTo(engine::Sprite* sprite) {
    if (!sprite) {
        return;
    }
    SHOP_ITEM item = ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS);
    // Measured before the texture changes, since the new picture may have another size.
    const float width = getOnScreenWidth(*sprite);
    sprite->setTexture(Shop::getItemImgPath(item));
    if (width > 0) {
        scaleToWidth(*sprite, width);
    }
    sprite->setColor(Shop::getItemColor(item));
}

int BallSkin::getFireSound(int selectedItem) {
    // The item ids from ghost to cat must keep the order of the sounds from SOUND_AMMO_GHOST on:
    // ghost + 2 plays SOUND_AMMO_GHOST + 2.
    int s = selectedItem - SHOP_ITEM_BALL_GHOST;
    if (s >= 0 && s <= SHOP_ITEM_BALL_CAT - SHOP_ITEM_BALL_GHOST) {
        return SOUND_AMMO_GHOST + s;
    }
    return SOUND_COL_TILE;
}

int BallSkin::getSelectedFireSound() {
    return getFireSound(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS));
}

} // namespace plinkzar
