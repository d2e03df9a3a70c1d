// The skin catalogue: every skin it names can be shown and heard from the
// built assets, skins are told apart, and ids outside it fall back.
#include "progress/Shop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

using namespace plinkzar;

namespace {

const std::string kAssets = std::string(PLINKZAR_BINARY_DIR) + "/assets/";

// Found as the engine finds it: the size-class folder first, then the root.
bool inBuiltAssets(const std::string& sizeClass, const std::string& name) {
    return std::filesystem::is_regular_file(kAssets + sizeClass + "/" + name) ||
           std::filesystem::is_regular_file(kAssets + name);
}

TEST(Shop, EverySkinPictureIsInTheBuiltAssetsOfEverySizeClass) {
    for (SHOP_ITEM item : Shop::getItems(SHOP_ITEMS_CATEGORY_ALL)) {
        for (const char* sizeClass : {"SD", "HD", "HDR"}) {
            EXPECT_TRUE(inBuiltAssets(sizeClass, Shop::getItemImgPath(item)))
                << item << ": " << Shop::getItemImgPath(item) << " in " << sizeClass;
        }
    }
}

TEST(Shop, EverySkinFireSoundIsInTheBuiltAssets) {
    for (SHOP_ITEM item : Shop::getItems(SHOP_ITEMS_CATEGORY_ALL)) {
        const std::string name = SoundDirector::gSoundName(Shop::getItemFireSound(item));
        ASSERT_FALSE(name.empty()) << item;
        EXPECT_TRUE(inBuiltAssets("", SoundDirector::fullSoundPath(name))) << item << ": " << name;
    }
}

TEST(Shop, EverySkinLooksDifferent) {
    // Skins that share a picture are told apart by their tint; skins with a
    // picture of their own are shown untinted and fire with a sound of
    // their own.
    std::set<std::tuple<std::string, int, int, int>> looks;
    std::set<gSound> ownSounds;
    for (SHOP_ITEM item : Shop::getItems(SHOP_ITEMS_CATEGORY_ALL)) {
        const std::string picture = Shop::getItemImgPath(item);
        const engine::Color3B tint = Shop::getItemColor(item);
        EXPECT_TRUE(looks.insert({picture, tint.r, tint.g, tint.b}).second)
            << item << " looks like another skin";
        if (picture != Shop::getItemImgPath(Shop::kDefaultItem)) {
            EXPECT_EQ(tint, (engine::Color3B{255, 255, 255})) << item;
            EXPECT_TRUE(ownSounds.insert(Shop::getItemFireSound(item)).second) << item;
        } else {
            EXPECT_EQ(Shop::getItemFireSound(item), SOUND_COL_TILE) << item;
        }
    }
}

struct Outside {
    const char* name;
    int id;
    const char* picture;
};
void PrintTo(const Outside& c, std::ostream* os) {
    *os << c.name;
}

class ShopOutsideTest : public ::testing::TestWithParam<Outside> {};

TEST_P(ShopOutsideTest, IdsOutsideTheCatalogueFallBack) {
    auto item = static_cast<SHOP_ITEM>(GetParam().id);
    EXPECT_EQ(Shop::getItemImgPath(item), GetParam().picture);
    EXPECT_EQ(Shop::getItemColor(item), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(Shop::getItemFireSound(item), SOUND_COL_TILE);
}

INSTANTIATE_TEST_SUITE_P(Ids, ShopOutsideTest,
                         ::testing::Values(Outside{"PastTheLast", 2015, "skins/balls/.png"},
                                           Outside{"BeforeTheFirst", 1999, ".png"},
                                           Outside{"Negative", -1, ".png"}),
                         [](const auto& info) { return std::string(info.param.name); });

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
