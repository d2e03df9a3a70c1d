// A purchase killed at each of its moments: a child process buys a skin and
// is killed (SIGKILL) right after one of the purchase's writes; the data
// folder is then read as the next start of the game reads it. Whatever the
// moment, the coins are never gone while the skin is not owned.
#include "app/SkinPurchase.h"

#include "TempDataFolder.h"

#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"

#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

using namespace plinkzar;

namespace {

struct KillCase {
    const char* name;
    SkinPurchase::Step killedAfter;
    int coins; // what the next start finds
    int selected;
};

std::ostream& operator<<(std::ostream& out, const KillCase& c) {
    return out << c.name;
}

class SkinPurchaseKillTest : public plinkzar_test::TempDataFolder,
                             public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        ShopManager::getInstance()->reload();
    }
    void TearDown() override {
        SkinPurchase::setStepHook(nullptr);
        TempDataFolder::TearDown();
    }
    static int coins() { return KVUserDefault::getInstance()->getIntegerForKey("coins", 0); }
};

TEST_P(SkinPurchaseKillTest, AKillNeverLeavesTheCoinsTakenAndTheSkinNotOwned) {
    const KillCase& c = GetParam();
    KVUserDefault::getInstance()->setIntegerForKey("coins", 150);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SkinPurchase::setStepHook([&c](SkinPurchase::Step step) {
            if (step == c.killedAfter) {
                std::raise(SIGKILL);
            }
        });
        SkinPurchase::buy(SHOP_ITEM_BALL_HEART);
        _exit(3); // not killed: the step never came
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // The next start.
    storage().reload();
    ShopManager::getInstance()->reload();
    const bool owned = ShopManager::getInstance()->is_item_purchased(SHOP_ITEM_BALL_HEART);
    EXPECT_TRUE(owned || coins() == 150) << "coins taken for a skin not owned";
    EXPECT_TRUE(owned);
    EXPECT_EQ(coins(), c.coins);
    EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SkinPurchaseKillTest,
    ::testing::Values(KillCase{"after_ownership", SkinPurchase::Step::OwnershipWritten, 150, 2000},
                      KillCase{"after_coins", SkinPurchase::Step::CoinsWritten, 0, 2000},
                      KillCase{"after_selection", SkinPurchase::Step::SelectionWritten, 0, 2008}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

class SkinPurchaseTest : public plinkzar_test::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        ShopManager::getInstance()->reload();
    }
};

TEST_F(SkinPurchaseTest, ShortOfThePriceNothingIsWritten) {
    KVUserDefault::getInstance()->setIntegerForKey("coins", 149);
    const std::string shopFile = readFile("qorvex00");
    const std::string storageFile = readFile("storage.kv");
    int steps = 0;
    SkinPurchase::setStepHook([&steps](SkinPurchase::Step) { ++steps; });
    EXPECT_FALSE(SkinPurchase::buy(SHOP_ITEM_BALL_MOON));
    SkinPurchase::setStepHook(nullptr);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(readFile("qorvex00"), shopFile);
    EXPECT_EQ(readFile("storage.kv"), storageFile);
}

} // namespace
