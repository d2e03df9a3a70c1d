// The fixed catalogue of ball skins: which skins exist, their picture, tint
// and fire sound. Fifteen skins share two kinds of picture: 2000 to 2006 are
// one white ball told apart only by the tint, 2007 to 2014 have pictures of
// their own and a fire sound of their own.
#pragma once

#include "engine/core/Types.h"
#include "progress/SoundDirector.h"

#include <string>
#include <vector>

namespace plinkzar {

/// Skin ids. Any int may be passed where a SHOP_ITEM is expected; ids
/// outside the catalogue have no skin name and a white tint.
enum SHOP_ITEM : int {
    SHOP_ITEM_BALL_WHITE = 2000,
    SHOP_ITEM_BALL_PURPLE = 2001,
    SHOP_ITEM_BALL_YELLOW = 2002,
    SHOP_ITEM_BALL_ORANGE = 2003,
    SHOP_ITEM_BALL_GREEN = 2004,
    SHOP_ITEM_BALL_PINK = 2005,
    SHOP_ITEM_BALL_CRIMSON = 2006,
    SHOP_ITEM_BALL_GHOST = 2007,
    SHOP_ITEM_BALL_HEART = 2008,
    SHOP_ITEM_BALL_MOON = 2009,
    SHOP_ITEM_BALL_SMILE = 2010,
    SHOP_ITEM_BALL_STAR = 2011,
    SHOP_ITEM_BALL_SUN = 2012,
    SHOP_ITEM_BALL_BASKETBALL = 2013,
    SHOP_ITEM_BALL_CAT = 2014,
};

enum SHOP_ITEMS_CATEGORY : int {
    SHOP_ITEMS_CATEGORY_ALL = -1,
    SHOP_ITEMS_CATEGORY_BALLS = 0,
};

class Shop {
public:
    /// The price of every skin, in coins.
    static constexpr int kItemPrice = 150;
    /// The skin owned from the first start.
    static constexpr SHOP_ITEM kDefaultItem = SHOP_ITEM_BALL_WHITE;

    /// "skins/balls/" + skin name + ".png" for ids of 2000 and above (an id
    /// past the catalogue gives "skins/balls/.png"); ".png" below 2000.
    static std::string getItemImgPath(SHOP_ITEM item);
    /// The skin's tint; white for ids outside the catalogue.
    static engine::Color3B getItemColor(SHOP_ITEM item);
    /// The sound of a volley fired with the skin: the skin's own for 2007 to
    /// 2014, "col_tile" for every other id.
    static gSound getItemFireSound(SHOP_ITEM item);
    /// True for the ids of the catalogue (2000 to 2014).
    static bool isItem(SHOP_ITEM item);
    /// The catalogue ids of a category in id order: all 15 for the ball
    /// skins and for all categories, none for any other value. n is unused.
    static std::vector<SHOP_ITEM> getItems(SHOP_ITEMS_CATEGORY category, int n = -1);
};

} // namespace plinkzar
