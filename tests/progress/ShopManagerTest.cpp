/*
 * Checks which balls are owned and which one is selected once the shop manager has started.
 * Ownership lives in the enciphered shop file and the selection in the user defaults under pball,
 * so the tests set up and inspect the two separately. A test that needs a special state writes it
 * before FreshShopManager::start(), because preload reads it there. Together the tests fix which
 * side wins when the two disagree, for example a stored ball that is not owned.
 */
#include "progress/ShopManager.h"

#include "TempDataFolder.h"
#include "progress/KVEncryption.h"
#include "progress/KVUserDefault.h"

#include <vector>

using namespace plinkzar;

using plinkzar_test::TempDataFolder;

namespace {

// A manager of its own per test, as a new process would make it.
class FreshShopManager : public ShopManager {
public:
    static engine::RefPtr<FreshShopManager> start() {
        auto* manager = new FreshShopManager();
        // Runs before the manager is handed out, so a test only sees one that has already read its
        // stores. The reference from new keeps it alive until held has taken its own.
        manager->preload();
        engine::RefPtr<FreshShopManager> held(manager);
        manager->release();
        return held;
    }
};

// Keeps the ids as plain ints in the order they were reported, so that ids outside the enum can be
// compared too.
struct RecordingDelegate : ShopManagerDelegate {
    std::vector<int> changes;
    void shop_item_selected_didchange(SHOP_ITEM item) override { changes.push_back(item); }
};

class ShopManagerTest : public TempDataFolder {
protected:
    std::string plainFile() { return KVEncryption::decryptString(readFile("qorvex00")); }
    void writePlain(const std::string& json) {
        writeFile("qorvex00", KVEncryption::encryptString(json));
    }
    // The -1 comes back when nothing is stored, and no ball has that id.
    int storedSelection() { return KVUserDefault::getInstance()->getIntegerForKey("pball", -1); }
};

TEST_F(ShopManagerTest, FreshInstallOwnsSeesAndSelectsTheWhiteBall) {
    auto manager = FreshShopManager::start();
    // The bare model would write four empty lists; starting the manager adds 2000 to both the
    // bought and the seen ones.
    EXPECT_EQ(plainFile(),
              R"({"puritems":[2000],"purisnotnew":[2000],"itemskills":[],"itemmodes":[]})");
    EXPECT_EQ(storedSelection(), 2000);
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), SHOP_ITEM_BALL_WHITE);
    EXPECT_TRUE(manager->is_item_purchased(SHOP_ITEM_BALL_WHITE));
    EXPECT_EQ(manager->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL),
              std::vector<SHOP_ITEM>{SHOP_ITEM_BALL_WHITE});
}

TEST_F(ShopManagerTest, SelectionOnlyForBallIds) {
    auto manager = FreshShopManager::start();
    RecordingDelegate delegate;
    // The delegate is declared after the manager and so is destroyed before it, which is why it is
    // detached again further down.
    manager->setDelegate(&delegate);

    // 1999 lies just below the first ball. The selection and the stored value stay at 2000, yet
    // the delegate is told, so changes ends up as 1999, 2008.
    manager->set_item_selected(static_cast<SHOP_ITEM>(1999));
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), 2000);
    EXPECT_EQ(storedSelection(), 2000);

    manager->set_item_selected(SHOP_ITEM_BALL_HEART);
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), 2008);
    EXPECT_EQ(storedSelection(), 2008);
    EXPECT_EQ(delegate.changes, (std::vector<int>{1999, 2008}));

    EXPECT_EQ(manager->get_item_selected(static_cast<SHOP_ITEMS_CATEGORY>(5)), 0);
    // ALL has no selection of its own and answers 0, just like a category that does not exist.
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_ALL), 0);
    manager->setDelegate(nullptr);
    manager->set_item_selected(SHOP_ITEM_BALL_SUN); // no delegate: nobody to tell
    EXPECT_EQ(delegate.changes.size(), 2u);
}

TEST_F(ShopManagerTest, StartingNotifiesNobody) {
    writePlain(R"({"puritems":[],"purisnotnew":[],"itemskills":[],"itemmodes":[]})");
    auto manager = FreshShopManager::start();
    // A delegate can be set only after start() returns, so whatever preload selects is reported to
    // no one.
    EXPECT_EQ(manager->getDelegate(), nullptr);
}

TEST_F(ShopManagerTest, LockedAndPurchasedLists) {
    auto manager = FreshShopManager::start();
    manager->set_item_purchase(SHOP_ITEM_BALL_SMILE);
    manager->set_item_purchase(SHOP_ITEM_BALL_ORANGE);

    std::vector<SHOP_ITEM> locked = manager->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1);
    std::vector<SHOP_ITEM> expected;
    // 2000 is owned from the start, and 2003 and 2010 were just bought, which leaves 12 of the 15
    // balls locked, in id order.
    for (int id = 2001; id <= 2014; ++id) {
        if (id != 2003 && id != 2010) {
            expected.push_back(static_cast<SHOP_ITEM>(id));
        }
    }
    EXPECT_EQ(locked, expected);
    // The bought list follows the order of buying, with the white ball first because the start
    // added it.
    EXPECT_EQ(manager->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1),
              (std::vector<SHOP_ITEM>{SHOP_ITEM_BALL_WHITE, SHOP_ITEM_BALL_SMILE,
                                      SHOP_ITEM_BALL_ORANGE}));
    EXPECT_TRUE(manager->get_items_purchased(static_cast<SHOP_ITEMS_CATEGORY>(3)).empty());
    EXPECT_TRUE(manager->get_items_locked(static_cast<SHOP_ITEMS_CATEGORY>(3)).empty());
}

TEST_F(ShopManagerTest, BallCategoryLeavesOutIdsBelowTheCatalogue) {
    // 1500 is an integer and so a valid entry of the file, but it is no ball: BALLS leaves it out,
    // while ALL counts it and gives 3.
    writePlain(R"({"puritems":[2000,1500,2004],"purisnotnew":[2000],"itemskills":[],)"
               R"("itemmodes":[]})");
    auto manager = FreshShopManager::start();
    EXPECT_EQ(manager->get_items_purchased(SHOP_ITEMS_CATEGORY_BALLS),
              (std::vector<SHOP_ITEM>{SHOP_ITEM_BALL_WHITE, SHOP_ITEM_BALL_GREEN}));
    EXPECT_EQ(manager->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL).size(), 3u);
}

TEST_F(ShopManagerTest, StoredSelectionIsTakenEvenWhenNotOwned) {
    writePlain(R"({"puritems":[2000],"purisnotnew":[2000],"itemskills":[],"itemmodes":[]})");
    // 2008 is a known ball that puritems does not list. The start does not check ownership and
    // keeps it selected.
    KVUserDefault::getInstance()->setIntegerForKey("pball", 2008);
    auto manager = FreshShopManager::start();
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), SHOP_ITEM_BALL_HEART);
    EXPECT_FALSE(manager->is_item_purchased(SHOP_ITEM_BALL_HEART));
}

// A skin the catalogue does not know, stored by hand or by another version:
// the white ball is drawn and shown selected, and the stored value stays.
TEST_F(ShopManagerTest, UnknownStoredSkinReadsAsTheWhiteBallAndIsKept) {
    writePlain(R"({"puritems":[2000,2011],"purisnotnew":[2000],"itemskills":[],)"
               R"("itemmodes":[]})");
    // One past the last ball, far past it, one before the first, and a negative number.
    for (int unknown : {2015, 2999, 1999, -4}) {
        KVUserDefault::getInstance()->setIntegerForKey("pball", unknown);
        // Made anew for each value because the stored selection is read at the start; the manager
        // of the round before has already moved on to the star ball.
        auto manager = FreshShopManager::start();
        EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), SHOP_ITEM_BALL_WHITE)
            << unknown;
        EXPECT_EQ(storedSelection(), unknown);
        manager->set_item_selected(SHOP_ITEM_BALL_STAR); // the player picks one: it counts
        EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), SHOP_ITEM_BALL_STAR);
        EXPECT_EQ(storedSelection(), SHOP_ITEM_BALL_STAR);
    }
}

TEST_F(ShopManagerTest, ResetFileSelectsTheWhiteBallAgain) {
    // A valid selection, which would be kept if the shop file were whole. When the file has to be
    // reset, the selection goes back to the white ball with it.
    KVUserDefault::getInstance()->setIntegerForKey("pball", 2008);
    writeFile("qorvex00", "damaged");
    auto manager = FreshShopManager::start();
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), 2000);
    EXPECT_EQ(storedSelection(), 2000);
    EXPECT_TRUE(manager->is_item_purchased(SHOP_ITEM_BALL_WHITE));
}

TEST_F(ShopManagerTest, UnreadableSelectionSelectsTheWhiteBall) {
    writePlain(R"({"puritems":[2000,2005],"purisnotnew":[2000],"itemskills":[],)"
               R"("itemmodes":[]})");
    // Written straight to the storage, under the enciphered form of the key, because
    // setIntegerForKey could only store a readable number. The shop file is whole, so only the
    // selection is reset and 2005 stays owned.
    storage().setStringForKey(KVEncryption::encryptString("pball"), "XXXX");
    auto manager = FreshShopManager::start();
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), 2000);
    EXPECT_EQ(storedSelection(), 2000);
    EXPECT_TRUE(manager->is_item_purchased(SHOP_ITEM_BALL_PINK));
}

TEST_F(ShopManagerTest, OwnershipAndSelectionSurviveARestart) {
    {
        auto manager = FreshShopManager::start();
        manager->set_item_purchase(SHOP_ITEM_BALL_MOON);
        manager->set_item_selected(SHOP_ITEM_BALL_MOON);
    }
    // Reads the storage from its file again, so the selection has to have reached the disk and not
    // just memory.
    storage().reload();
    auto manager = FreshShopManager::start();
    EXPECT_TRUE(manager->is_item_purchased(SHOP_ITEM_BALL_MOON));
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS), SHOP_ITEM_BALL_MOON);
}

TEST_F(ShopManagerTest, ItemRecordsCarryIdAndPicture) {
    auto manager = FreshShopManager::start();
    ShopItem* item = manager->get_item(SHOP_ITEM_BALL_CAT);
    EXPECT_EQ(item->getId(), SHOP_ITEM_BALL_CAT);
    EXPECT_EQ(item->getImgPath(), "skins/balls/ball_cat.png");
    EXPECT_EQ(ShopItem::create()->getId(), -1);
    // The raw pointers above are not released by hand. The pool is drained last, after their final
    // use.
    engine::AutoreleasePool::getInstance().drain();
}

} // namespace
