// The shop's ball skin on the field: the sound of a volley per skin, and the
// skin on the balls and the gun.
#include "FieldFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/BallSkin.h"
#include "gameplay/NodeSize.h"

#include "progress/Shop.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

#include <gtest/gtest.h>

using namespace plinkzar;

namespace {

struct SoundCase {
    int item;
    int sound;
};

class FireSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(FireSoundTest, SoundPerSkin) {
    EXPECT_EQ(BallSkin::getFireSound(GetParam().item), GetParam().sound);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, FireSoundTest,
    ::testing::Values(SoundCase{2000, SOUND_COL_TILE}, SoundCase{2006, SOUND_COL_TILE},
                      SoundCase{2007, SOUND_AMMO_GHOST}, SoundCase{2008, SOUND_AMMO_HEART},
                      SoundCase{2009, SOUND_AMMO_MOON}, SoundCase{2010, SOUND_AMMO_SMILEY},
                      SoundCase{2011, SOUND_AMMO_STAR}, SoundCase{2012, SOUND_AMMO_SUN},
                      SoundCase{2013, SOUND_AMMO_BASKETBALL}, SoundCase{2014, SOUND_AMMO_CAT},
                      SoundCase{2015, SOUND_COL_TILE}, SoundCase{1999, SOUND_COL_TILE}));

// A new skin shows on the lead ball and the gun's inner ball at their sizes,
// and on the following balls of later volleys.
TEST_F(FieldTest, ANewSkinShowsOnTheBallsAndTheGun) {
    auto shop = ShopManager::getInstance();
    const SHOP_ITEM before = shop->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS);
    engine::Sprite* inner = gunBall()->getInnerBall();
    const float innerWidth = getOnScreenWidth(*inner);
    shop->set_item_selected(SHOP_ITEM_BALL_STAR);
    field_->refresh_ball_skin();
    const engine::Color3B star = Shop::getItemColor(SHOP_ITEM_BALL_STAR);
    EXPECT_EQ(lead()->getBallSprite()->getColor(), star);
    EXPECT_EQ(inner->getColor(), star);
    EXPECT_NEAR(getOnScreenWidth(*inner), innerWidth, 1e-3f);
    startAndFire();
    ASSERT_GT(field_->getParts().getVolley().getBalls().size(), 1u);
    EXPECT_EQ(field_->getParts().getVolley().getBalls()[1]->getBallSprite()->getColor(), star);
    shop->set_item_selected(before);
}

} // namespace
