// The game scene's shop flows: the shop opened from the menu and from the
// game-over screen (one at a time, over what was there), closed by its back
// button and by the back key, the shop video paying 25 coins through the
// scene's outcome table, video-available reports reaching an open shop, the
// shop badges of the menu and the game-over screen, and a bought skin on the
// gun's balls at once.
#include "ShopFixture.h"

#include "app/CoinsAmmountSprite.h"
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/MainMenu.h"
#include "gameplay/Ball.h"
#include "platform/AdManager.h"
#include "progress/Shop.h"
#include "toolkit/KVButton.h"

#include "engine/input/EventListener.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

class GameSceneShopTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Game::getInstance()->setDidShowLoading(true); // no launch cover
        host_->videoReady = true;
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        ShopFixture::TearDown();
    }

    /// A game scene on the menu, running; coins stored first.
    GameScene* start(int coins) {
        setCoins(coins);
        engine::Scene* scene = GameScene::createScene(true, false);
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance().replaceScene(scene);
        frames(2);
        game_ = findGame(scene);
        EXPECT_NE(game_, nullptr);
        return game_;
    }
    static GameScene* findGame(engine::Scene* scene) {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* game = dynamic_cast<GameScene*>(child)) {
                return game;
            }
        }
        return nullptr;
    }
    /// The round ends at once and the game-over screen shows all buttons.
    Gameover* endRound() {
        game_->didSelect_mainu_start();
        frames(1);
        game_->gameplay_gameover();
        seconds(1.0f);
        EXPECT_NE(game_->getGameover(), nullptr);
        return game_->getGameover();
    }
    void backKey() { input().dispatchKeyReleased(engine::EventListenerKeyboard::kKeyBack); }
    ShopLayer* openedShop() {
        shop_ = game_->getShopLayer();
        return shop_;
    }
    int shopsOnScene() const {
        int n = 0;
        for (engine::Node* child : game_->getChildren()) {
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

    GameScene* game_ = nullptr;
};

TEST_F(GameSceneShopTest, TheMenusShopButtonOpensOneShopOverTheMenu) {
    start(0);
    tapButton(game_->getMainMenu()->getShopButton());
    ASSERT_NE(openedShop(), nullptr);
    EXPECT_EQ(shop_->getLocalZOrder(), GameScene::kShopZOrder);
    EXPECT_EQ(traced("scene", R"("name":"shop","shown":true)"), 1);
    game_->didSelect_menu_shop();
    game_->didSelect_gameover_shop();
    EXPECT_EQ(shopsOnScene(), 1);
    EXPECT_EQ(game_->getShopLayer(), shop_) << "the first one stays";

    // The menu beneath takes no touch while the shop is open.
    tapButton(game_->getMainMenu()->getPlayButton());
    frames(2);
    EXPECT_FALSE(game_->getField()->is_started);
}

TEST_F(GameSceneShopTest, BackButtonAndBackKeyCloseTheShopAndReturnToTheMenu) {
    start(0);
    game_->didSelect_menu_shop();
    ASSERT_NE(openedShop(), nullptr);
    tapButton(shop_->getBackButton());
    EXPECT_EQ(game_->getShopLayer(), nullptr);
    EXPECT_EQ(shopsOnScene(), 0);
    EXPECT_EQ(traced("scene", R"("name":"shop","shown":false)"), 1);
    ASSERT_NE(game_->getMainMenu(), nullptr);

    game_->didSelect_menu_shop();
    ASSERT_NE(openedShop(), nullptr);
    backKey();
    EXPECT_EQ(game_->getShopLayer(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isEnding()) << "the back key only closed the shop";
    EXPECT_NE(game_->getMainMenu(), nullptr);
}

TEST_F(GameSceneShopTest, ClosingAShopOpenedFromGameOverLeavesThatScreenAsItWas) {
    start(150);
    Gameover* screen = endRound();
    ASSERT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getShopBadge()->isVisible());
    tapButton(screen->getShopButton());
    ASSERT_NE(openedShop(), nullptr);
    tapSkin(2006); // spends the 150
    EXPECT_EQ(coins(), 0);
    backKey();
    EXPECT_EQ(game_->getShopLayer(), nullptr);
    EXPECT_EQ(game_->getGameover(), screen);
    EXPECT_EQ(screen->getState(), Gameover::State::Buttons);
    EXPECT_TRUE(screen->getRestartButton()->isVisible());
    EXPECT_TRUE(screen->getRestartButton()->isActive());
    EXPECT_FALSE(screen->getShopBadge()->isVisible()) << "refreshed: no skin affordable now";
    frames(2);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), game_->getParent())
        << "the back key closed the shop, it did not restart the round";
}

TEST_F(GameSceneShopTest, TheShopVideoPaysTwentyFiveCoinsThroughTheScene) {
    start(10);
    game_->didSelect_menu_shop();
    ASSERT_NE(openedShop(), nullptr);
    KVButton* video = shop_->getVideoButton();
    ASSERT_TRUE(video->isActive());
    tapButton(video);
    EXPECT_FALSE(video->isActive());
    EXPECT_EQ(game_->getRequestedVideo(), platform::WATCH_VIDEO_TYPE_SHOP);
    ASSERT_FALSE(host_->calls.empty());
    EXPECT_EQ(host_->calls.back(), "showHeyzapVideoAdWithCallBack()");

    platform::NativeHelper::heyzapVideoCompleted("", platform::WATCH_VIDEO_STATE_COMPLETED);
    frames(1);
    EXPECT_EQ(coins(), 10) << "paid 0.25 s after the report";
    seconds(0.3f);
    EXPECT_EQ(coins(), 35);
    EXPECT_EQ(traced("coins", R"("amount":25)"), 1);
    // The scene fetched the next video; one is ready, so the shop offers it.
    EXPECT_TRUE(video->isActive());
}

TEST_F(GameSceneShopTest, AVideoAvailableReportReachesAnOpenShop) {
    host_->videoReady = false;
    start(0);
    game_->didSelect_menu_shop();
    ASSERT_NE(openedShop(), nullptr);
    ASSERT_FALSE(shop_->getVideoButton()->isActive());
    host_->videoReady = true;
    platform::NativeHelper::heyzapVideoCompleted("", platform::WATCH_VIDEO_STATE_AVAILABLE);
    frames(1);
    EXPECT_TRUE(shop_->getVideoButton()->isActive());
}

TEST_F(GameSceneShopTest, ABoughtSkinDressesTheGunsBallAtOnce) {
    start(150);
    game_->didSelect_menu_shop();
    ASSERT_NE(openedShop(), nullptr);
    Ball* gunBall = game_->getField()->gunBall;
    ASSERT_NE(gunBall, nullptr);
    tapSkin(2008);
    const std::string picture = gunBall->ballSprite->getTexture()->getPath();
    EXPECT_NE(picture.find("ball_heart"), std::string::npos) << picture;
    EXPECT_EQ(game_->getCoinsCounter()->getCoinsLabel()->getString(), "0");
}

// --- the badges -------------------------------------------------------------------------------

struct BadgeCase {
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
        for (SHOP_ITEM id : Shop::getItems(SHOP_ITEMS_CATEGORY_BALLS)) {
            ShopManager::getInstance()->set_item_purchase(id);
        }
    }
    start(c.coins);
    EXPECT_EQ(game_->getMainMenu()->getShopBadge()->isVisible(), c.shown) << "menu";
    Gameover* screen = endRound();
    EXPECT_EQ(screen->getShopBadge()->isVisible(), c.shown) << "game over";
    game_->refresh_menu_gameover_buttons();
    EXPECT_EQ(screen->getShopBadge()->isVisible(), c.shown) << "game over, refreshed";
}

INSTANTIATE_TEST_SUITE_P(Balances, GameSceneBadgeTest,
                         ::testing::Values(BadgeCase{"coins_149", 149, false, false},
                                           BadgeCase{"coins_150", 150, false, true},
                                           BadgeCase{"all_owned_coins_0", 0, true, false},
                                           BadgeCase{"all_owned_coins_5000", 5000, true, false}),
                         [](const ::testing::TestParamInfo<BadgeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
