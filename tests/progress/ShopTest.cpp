#include "progress/Shop.h"

#include <gtest/gtest.h>

using namespace plinkzar;

namespace {

TEST(Shop, PicturesTintsAndFireSounds) {
    struct Case {
        int id;
        const char* picture;
        engine::Color3B tint;
        gSound fire;
    };
    const Case cases[] = {
        {2000, "skins/balls/ball_0.png", {255, 255, 255}, SOUND_COL_TILE},
        {2001, "skins/balls/ball_0.png", {199, 92, 255}, SOUND_COL_TILE},
        {2006, "skins/balls/ball_0.png", {178, 0, 47}, SOUND_COL_TILE},
        {2007, "skins/balls/ball_ghost.png", {255, 255, 255}, SOUND_AMMO_GHOST},
        {2008, "skins/balls/ball_heart.png", {255, 255, 255}, SOUND_AMMO_HEART},
        {2010, "skins/balls/ball_smile.png", {255, 255, 255}, SOUND_AMMO_SMILEY},
        {2014, "skins/balls/ball_cat.png", {255, 255, 255}, SOUND_AMMO_CAT},
        {2015, "skins/balls/.png", {255, 255, 255}, SOUND_COL_TILE},
        {1999, ".png", {255, 255, 255}, SOUND_COL_TILE},
        {-1, ".png", {255, 255, 255}, SOUND_COL_TILE},
    };
    for (const Case& c : cases) {
        auto item = static_cast<SHOP_ITEM>(c.id);
        EXPECT_EQ(Shop::getItemImgPath(item), c.picture) << c.id;
        EXPECT_EQ(Shop::getItemColor(item), c.tint) << c.id;
        EXPECT_EQ(Shop::getItemFireSound(item), c.fire) << c.id;
    }
}

TEST(Shop, CategoriesListTheFifteenSkinsInIdOrder) {
    for (auto category : {SHOP_ITEMS_CATEGORY_BALLS, SHOP_ITEMS_CATEGORY_ALL}) {
        auto items = Shop::getItems(category, -1);
        ASSERT_EQ(items.size(), 15u);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i], 2000 + int(i));
        }
    }
    EXPECT_TRUE(Shop::getItems(static_cast<SHOP_ITEMS_CATEGORY>(1), -1).empty());
    EXPECT_TRUE(Shop::getItems(static_cast<SHOP_ITEMS_CATEGORY>(-2), -1).empty());
}

} // namespace
