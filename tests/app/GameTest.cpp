/*
 * Checks how Game reads and writes the key-value store for the session, the scores and the coin
 * balance, and how it builds the share text and opens the store page. Most tests write raw keys
 * through the store and read them back through Game, or change coins through Game and read the
 * key, so the key names are part of what is tested. The Game instance and the application's URL
 * handler outlive a single test, so a test that changes them puts them back.
 */
#include "app/Game.h"

#include "engine/director/Application.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/KVUserDefault.h"

#include <gtest/gtest.h>

#include "TempDataFolder.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace plinkzar;

using plinkzar_test::TempDataFolder;

namespace {

class GameTest : public TempDataFolder {
protected:
    // Bases are constructed before members, so TempDataFolder's constructor has run by the time
    // this asks for the store.
    std::shared_ptr<KVUserDefault> store = KVUserDefault::getInstance();
};

TEST_F(GameTest, FirstLaunchReadsZeroes) {
    EXPECT_EQ(Game::getSession(), 0);
    EXPECT_EQ(Game::getScore(0), 0);
    EXPECT_FALSE(Game::getInstance()->getDidShowLoading());
}

TEST_F(GameTest, ReadsTheStoredSessionAndScores) {
    store->setIntegerForKey("Ses", 12);
    store->setIntegerForKey("score_0", 345);
    store->setIntegerForKey("score_3", 7);
    EXPECT_EQ(Game::getSession(), 12);
    EXPECT_EQ(Game::getScore(0), 345);
    EXPECT_EQ(Game::getScore(3), 7);
    EXPECT_EQ(Game::getScoreKey(0), "score_0");
}

TEST_F(GameTest, CoinsNeverGoBelowZeroNorWrap) {
    struct Case {
        int balance, delta, after;
    };
    // 149 - 150 is -1 and a stored -40 plus 10 is -30, and both must end at 0. INT_MAX - 5 + 25
    // does not fit an int, so the sum has to stop at INT_MAX instead of wrapping to a negative
    // balance.
    for (Case c : {Case{0, 25, 25}, Case{200, -150, 50}, Case{150, -150, 0}, Case{149, -150, 0},
                   Case{10, INT_MIN, 0}, Case{INT_MAX - 5, 25, INT_MAX}, Case{-40, 10, 0}}) {
        store->setIntegerForKey("coins", c.balance);
        Game::addCoins(c.delta);
        EXPECT_EQ(store->getIntegerForKey("coins", -1), c.after) << c.balance << " " << c.delta;
    }
}

TEST_F(GameTest, MissingBalanceCountsAsZero) {
    Game::addCoins(-5);
    // The default of -1 proves that the 0 was written: a key still missing would read as -1.
    EXPECT_EQ(store->getIntegerForKey("coins", -1), 0);
    Game::addCoins(25);
    EXPECT_EQ(store->getIntegerForKey("coins", -1), 25);
}

TEST_F(GameTest, ShareTextCarriesTheBestScoreHashtagAndLink) {
    const std::string link = Game::getStoreLink();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
    EXPECT_EQ(Game::getShareText(),
              "I've just scored 0 in #Plinkzar game! " + link + " Can you beat me?");
    store->setIntegerForKey("score_0", 1024);
    EXPECT_EQ(Game::getShareText(),
              "I've just scored 1024 in #Plinkzar game! " + link + " Can you beat me?");
}

TEST_F(GameTest, TheStorePageOpensTheLinkOfTheShareText) {
    auto& app = engine::Application::getInstance();
    std::vector<std::string> opened;
    app.setOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Game::openStorePage());
    // The handler captures a local vector by reference, so it must be gone before the test
    // returns.
    app.setOpenURLHandler(nullptr);
    EXPECT_FALSE(Game::openStorePage()) << "no platform to open it";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Game::getStoreLink());
    EXPECT_NE(Game::getShareText().find(" " + opened[0] + " "), std::string::npos);
}

TEST_F(GameTest, LoadingFlagIsPerProcess) {
    auto game = Game::getInstance();
    game->setDidShowLoading(true);
    EXPECT_TRUE(Game::getInstance()->getDidShowLoading());
    EXPECT_EQ(game, Game::getInstance());
    game->setDidShowLoading(false);
}

} // namespace
