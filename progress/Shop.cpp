/*
 * Looks up the picture, tint and firing sound of each ball skin in one fixed table. The three
 * getters share findSkin and each has its own fallback for an item that is not in the table, so
 * callers that must tell the difference ask isItem first.
 */
#include "progress/Shop.h"

#include <cstdio>

namespace plinkzar {

namespace {

struct Skin {
    SHOP_ITEM id;
    const char* name;
    engine::Color3B tint;
    gSound fireSound;
};

// The row order is the order getItems returns. The first seven skins share one picture and differ
// only in tint; the others have their own picture and sound and a white tint. A new skin needs a
// row here to be found or listed.
const Skin kSkins[] = {
    {SHOP_ITEM_BALL_WHITE, "ball_0", {255, 255, 255}, SOUND_COL_TILE},
    {SHOP_ITEM_BALL_PURPLE, "ball_0", {199, 92, 255}, SOUND_COL_TILE},
    {SHOP_ITEM_BALL_YELLOW, "ball_0", {247, 252, 41}, SOUND_COL_TILE},
    {SHOP_ITEM_BALL_ORANGE, "ball_0", {255, 132, 49}, SOUND_COL_TILE},
    {SHOP_ITEM_BALL_GREEN, "ball_0", {104, 252, 26}, SOUND_COL_TILE},
    {SHOP_ITEM_BALL_PINK, "ball_0", {255, 64, 151}, SOUND_COL_TILE},
    {SHOP_ITEM_BALL_CRIMSON, "ball_0", {178, 0, 47}, SOUND_COL_TILE},
    {SHOP_ITEM_BALL_GHOST, "ball_ghost", {255, 255, 255}, SOUND_AMMO_GHOST},
    {SHOP_ITEM_BALL_HEART, "ball_heart", {255, 255, 255}, SOUND_AMMO_HEART},
    {SHOP_ITEM_BALL_MOON, "ball_moon", {255, 255, 255}, SOUND_AMMO_MOON},
    {SHOP_ITEM_BALL_SMILE, "ball_smile", {255, 255, 255}, SOUND_AMMO_SMILEY},
    {SHOP_ITEM_BALL_STAR, "ball_star", {255, 255, 255}, SOUND_AMMO_STAR},
    {SHOP_ITEM_BALL_SUN, "ball_sun", {255, 255, 255}, SOUND_AMMO_SUN},
    {SHOP_ITEM_BALL_BASKETBALL, "ball_basketball", {255, 255, 255}, SOUND_AMMO_BASKETBALL},
    {SHOP_ITEM_BALL_CAT, "ball_cat", {255, 255, 255}, SOUND_AMMO_CAT},
};

const Skin* findSkin(SHOP_ITEM item) {
    for (const Skin& skin : kSkins) {
        if (skin.id == item) {
            return &skin;
        }
    }
    return nullptr;
}

} // namespace

std::string Shop::getItemImgPath(SHOP_ITEM item) {
    // The folder depends on the item's enum value, not on the table: an unknown item at or above
    // SHOP_ITEM_BALL_WHITE gives "skins/balls/.png", and one below it gives ".png".
    const char* prefix = item >= SHOP_ITEM_BALL_WHITE ? "skins/balls/" : "";
    const Skin* skin = findSkin(item);
    char path[128];
    // The longest name, "ball_basketball", makes 12 + 15 + 4 = 31 characters, well within the
    // buffer; snprintf would cut a longer path short.
    std::snprintf(path, sizeof path, "%s%s.png", prefix, skin ? skin->name : "");
    return path;
}

engine::Color3B Shop::getItemColor(SHOP_ITEM item) {
    const Skin* skin = findSkin(item);
    return skin ? skin->tint : engine::Color3B::white();
}

gSound Shop::getItemFireSound(SHOP_ITEM item) {
    const Skin* skin = findSkin(item);
    return skin ? skin->fireSound : SOUND_COL_TILE;
}

bool Shop::isItem(SHOP_ITEM item) {
    return findSkin(item) != nullptr;
}

// The second argument has no effect, and a category other than balls or all gives an empty list.
std::vector<SHOP_ITEM> Shop::getItems(SHOP_ITEMS_CATEGORY category, int /*n*/) {
    std::vector<SHOP_ITEM> items;
    if (category == SHOP_ITEMS_CATEGORY_BALLS || category == SHOP_ITEMS_CATEGORY_ALL) {
        for (const Skin& skin : kSkins) {
            items.push_back(skin.id);
        }
    }
    return items;
}

} // namespace plinkzar
