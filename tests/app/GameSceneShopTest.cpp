// The game scene's shop flows: the shop opened from the menu and from the
// game-over screen (one at a time, over what was there), closed by its back
// button and by the back key, the shop video paying 25 coins through the
// scene's outcome table, video-available reports reaching an open shop, the
// shop badges of the menu and the game-over screen, and a bought skin on the
// gun's balls at once.
#include "GameSceneFixture.h"
#include "ShopTestSupport.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldParts.h"
#include "gameplay/Gun.h"
#include "progress/Shop.h"
#include "toolkit/KVButton.h"
#include "toolkit/KVCollectionView.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

using shop_test::coins;
using shop_test::setCoins;

// Runs the shop inside a live game scene, opening it by a tap or by the scene's own handlers, and
// checks the effect on the screen beneath, the coins, the badges and the gun's ball. The balance
// and the owned skins are stored outside the scene, so SetUp restarts the shop and start sets the
// coins before the scene is built. Tests that need the game-over screen call start first, then
// gameOver, because the round is played in the running scene.
class GameSceneShopTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        shop_test::restartShop();
    }

    /// A game scene on the menu with this balance.
    GameScene* start(int balance) {
        // Set before the scene is made, so the menu's badge and the coins counter start from this
        // balance.
        setCoins(balance);
        return startScene();
    }
    /// The round ends and the game-over screen shows all its buttons.
    Gameover* gameOver() {
        play();
        endRound(3);
        seconds(1.0f);
        // An ASSERT is not possible here, since it needs a function returning void. On failure the
        // caller gets the null pointer.
        EXPECT_NE(scene()->getGameover(), nullptr);
        return scene()->getGameover();
    }
    ShopLayer* shop() { return scene()->getShopLayer(); }
    // Counts the shops among the scene's children, because getShopLayer gives just one pointer and
    // would not reveal a second shop on top.
    int shopsOnScene() {
        int n = 0;
        for (engine::Node* child : scene()->getChildren()) {
            n += dynamic_cast<ShopLayer*>(child) ? 1 : 0;
        }
        return n;
    }
    static int traced(const std::string& event, const std::string& fields) {
        int n = 0;
        for (const std::string& line : TraceRecorder::events(event)) {
            n += line.find(fields) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(GameSceneShopTest, TheMenusShopButtonOpensOneShopOverTheMenu) {
    GameScene* game = start(0);
    tapButton(game->getMainMenu()->getShopButton());
    ShopLayer* first = shop();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), GameScene::kShopZOrder);
    EXPECT_EQ(traced("scene", R"("name":"shop","shown":true)"), 1);
    // Both handlers are called directly, as the open shop covers the buttons that lead to them.
    // Neither may add a second shop.
    game->didSelect_menu_shop();
    game->didSelect_gameover_shop();
    EXPECT_EQ(shopsOnScene(), 1);
    EXPECT_EQ(shop(), first) << "the first one stays";

    // The menu beneath takes no touch while the shop is open.
    tapButton(game->getMainMenu()->getPlayButton());
    frames(2);
    EXPECT_FALSE(field()->getIs_started());
}

TEST_F(GameSceneShopTest, BackButtonAndBackKeyCloseTheShopAndReturnToTheMenu) {
    GameScene* game = start(0);
    game->didSelect_menu_shop();
    ASSERT_NE(shop(), nullptr);
    tapButton(shop()->getBackButton());
    // No frame runs between the tap and this check: the shop is gone as soon as its button is
    // pressed.
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(shopsOnScene(), 0);
    EXPECT_EQ(traced("scene", R"("name":"shop","shown":false)"), 1);
    ASSERT_NE(game->getMainMenu(), nullptr);

    game->didSelect_menu_shop();
    ASSERT_NE(shop(), nullptr);
    // With a shop open the back key belongs to the shop. It must not reach the menu, where it
    // would end the game.
    back();
    EXPECT_EQ(shop(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isEnding()) << "the back key only closed the shop";
    EXPECT_NE(game->getMainMenu(), nullptr);
}

TEST_F(GameSceneShopTest, ClosingAShopOpenedFromGameOverLeavesThatScreenAsItWas) {
    GameScene* game = start(150);
    Gameover* screen = gameOver();
    ASSERT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getShopBadge()->isVisible());
    tapButton(screen->getShopButton());
    ASSERT_NE(shop(), nullptr);
    // The skin costs the whole balance, so closing the shop has to bring a changed badge on an
    // otherwise unchanged screen.
    ASSERT_TRUE(shop_test::tapSkin(shop(), 2006)); // spends the 150
    EXPECT_EQ(coins(), 0);
    back();
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(game->getGameover(), screen);
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getRestartButton()->isVisible());
    EXPECT_TRUE(screen->getRestartButton()->isActive());
    EXPECT_FALSE(screen->getShopBadge()->isVisible()) << "refreshed: no skin affordable now";
    // Gives a restart, had the back key started one, time to replace the scene.
    frames(2);
    EXPECT_EQ(scene(), game) << "the back key closed the shop, it did not restart the round";
}

TEST_F(GameSceneShopTest, TheShopVideoPaysTwentyFiveCoinsThroughTheScene) {
    GameScene* game = start(10);
    // Reported before the shop opens, so its video button is active from the start.
    videoReady();
    game->didSelect_menu_shop();
    ASSERT_NE(shop(), nullptr);
    KVButton* video = shop()->getVideoButton();
    ASSERT_TRUE(video->isActive());
    tapButton(video);
    EXPECT_FALSE(video->isActive()) << "greyed at once";
    EXPECT_EQ(game->getRequestedVideo(), platform::WATCH_VIDEO_TYPE_SHOP);

    report("completed");
    frames(1);
    EXPECT_EQ(coins(), 10) << "paid 0.25 s after the report";
    // Past the 0.25 s delay: 10 + 25 = 35 coins, in the store, in the trace and on the scene's
    // counter.
    seconds(0.3f);
    EXPECT_EQ(coins(), 35);
    EXPECT_EQ(traced("coins", R"("amount":25)"), 1);
    EXPECT_EQ(game->getCoinsCounter()->getCoinsLabel()->getString(), "35");
    // The scene asked for the next video; once it has loaded, the shop
    // offers it again.
    EXPECT_FALSE(video->isActive());
    seconds(1.2f);
    EXPECT_TRUE(video->isActive());
    EXPECT_EQ(coins(), 35) << "paid once";
}

TEST_F(GameSceneShopTest, AVideoAvailableReportReachesAnOpenShop) {
    GameScene* game = start(0);
    game->didSelect_menu_shop();
    ASSERT_NE(shop(), nullptr);
    // No video was ready when the shop opened. The report below therefore has to reach a shop that
    // is already on screen, without closing and opening it.
    ASSERT_FALSE(shop()->getVideoButton()->isActive());
    videoReady();
    frames(1);
    EXPECT_TRUE(shop()->getVideoButton()->isActive());
}

TEST_F(GameSceneShopTest, ABoughtSkinDressesTheGunsBallAtOnce) {
    GameScene* game = start(150);
    game->didSelect_menu_shop();
    ASSERT_NE(shop(), nullptr);
    // Fetched before the purchase, so the checks below show that the ball already in the gun
    // changes its picture, not that a new one is loaded.
    Ball* gunBall = field()->getParts().getGun().getBall();
    ASSERT_NE(gunBall, nullptr);
    ASSERT_TRUE(shop_test::tapSkin(shop(), 2008));
    const std::string picture = gunBall->getBallSprite()->getTexture()->getPath();
    EXPECT_NE(picture.find("ball_heart"), std::string::npos) << picture;
    EXPECT_EQ(game->getCoinsCounter()->getCoinsLabel()->getString(), "0");
}

// --- the badges -------------------------------------------------------------------------------

struct BadgeCase {
    // A balance, whether every skin is owned already, and whether the badges are then expected.
    // The name becomes the test's suffix.
    const char* name;
    int coins;
    bool everySkinOwned;
    bool shown;
};

std::ostream& operator<<(std::ostream& out, const BadgeCase& c) {
    return out << c.name;
}

class GameSceneBadgeTest : public GameSceneShopTest,
                           public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(GameSceneBadgeTest, TheBadgesShowExactlyWhenASkinIsAffordable) {
    const BadgeCase& c = GetParam();
    if (c.everySkinOwned) {
        // Marked as bought directly, without spending coins, and before the scene is built, so the
        // menu's badge sees it the first time it is set.
        for (SHOP_ITEM id : Shop::getItems(SHOP_ITEMS_CATEGORY_BALLS)) {
            ShopManager::getInstance()->set_item_purchase(id);
        }
    }
    GameScene* game = start(c.coins);
    EXPECT_EQ(game->getMainMenu()->getShopBadge()->isVisible(), c.shown) << "menu";
    Gameover* screen = gameOver();
    EXPECT_EQ(screen->getShopBadge()->isVisible(), c.shown) << "game over";
    // The refresh must come to the same answer as the screen did when it was built.
    game->refresh_menu_gameover_buttons();
    EXPECT_EQ(screen->getShopBadge()->isVisible(), c.shown) << "game over, refreshed";
}

TEST_F(GameSceneShopTest, BuyingTheLastSkinTakesTheBadgeAwayWhateverTheBalance) {
    for (SHOP_ITEM id : Shop::getItems(SHOP_ITEMS_CATEGORY_BALLS)) {
        // Leaves one skin to buy, so a single purchase takes the shop from something affordable to
        // nothing left.
        if (id != SHOP_ITEM_BALL_CAT) {
            ShopManager::getInstance()->set_item_purchase(id);
        }
    }
    GameScene* game = start(400);
    ASSERT_TRUE(game->getMainMenu()->getShopBadge()->isVisible()) << "one skin left to buy";
    game->didSelect_menu_shop();
    ASSERT_NE(shop(), nullptr);
    // The finger pushes the grid up to its last row and rests before lifting.
    const engine::Vec2 from = shop_test::onScreen(shop()->getCollectionView());
    // The finger moves up 10 steps of 25, 250 in all, with a frame after each so that the grid can
    // follow. The skin wanted has to be on screen before it can be tapped.
    down(from.x, from.y);
    for (int i = 1; i <= 10; ++i) {
        move(from.x, from.y + 25.0f * static_cast<float>(i));
        frames(1);
    }
    // The finger rests for six frames so that lifting it does not fling the grid on; the second
    // after the lift lets it settle.
    frames(6);
    up(from.x, from.y + 250.0f);
    seconds(1.0f);
    ASSERT_TRUE(shop_test::tapSkin(shop(), SHOP_ITEM_BALL_CAT));
    ASSERT_TRUE(shop_test::owned(SHOP_ITEM_BALL_CAT));
    // 400 - 150 = 250 would still pay for another skin at that price, so the badge can only go
    // because none is left.
    EXPECT_EQ(coins(), 250);
    tapButton(shop()->getBackButton());
    EXPECT_FALSE(game->getMainMenu()->getShopBadge()->isVisible());
}

TEST_F(GameSceneShopTest, AVideoRewardThatMakesASkinAffordableShowsTheBadge) {
    // 140 is ten short of the 150 a skin costs; the video's 25 coins bring it to 165.
    GameScene* game = start(140);
    Gameover* screen = gameOver();
    ASSERT_FALSE(screen->getShopBadge()->isVisible());
    videoReady();
    frames(1);
    game->didSelect_gameover_video();
    frames(1);
    report("completed");
    // Covers the short delay between the report and the payment. The badge must then appear on the
    // screen already shown.
    seconds(0.5f);
    ASSERT_EQ(coins(), 165);
    EXPECT_TRUE(screen->getShopBadge()->isVisible());
}

// 149 and 150 lie on the two sides of the lowest price. With every skin owned, neither 0 nor 5000
// coins may show a badge.
INSTANTIATE_TEST_SUITE_P(Balances, GameSceneBadgeTest,
                         ::testing::Values(BadgeCase{"coins_149", 149, false, false},
                                           BadgeCase{"coins_150", 150, false, true},
                                           BadgeCase{"all_owned_coins_0", 0, true, false},
                                           BadgeCase{"all_owned_coins_5000", 5000, true, false}),
                         [](const ::testing::TestParamInfo<BadgeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
