// The shop screen: what a fresh install shows, buying at and around the
// price, selecting, the selected skin's frame and motion moving with the
// selection, a tap on the selected skin closing the shop, a selection the
// shop file no longer owns, drags that select nothing, cells that keep their
// skin, the video button's greying, a damaged shop file, and a purchase that
// is on disk before the next frame.
#include "ShopFixture.h"

#include "app/CoinsAmmountSprite.h"
#include "progress/KVEncryption.h"
#include "progress/ShopDataModel.h"
#include "toolkit/KVButton.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace plinkzar;

namespace {

using shop_test::coins;
using shop_test::owned;
using shop_test::selected;
using shop_test::setCoins;

// Opens the shop for each test, taps or drags on its skins, and compares cells, coins, selection,
// sounds, trace lines and stored files with what the action should leave behind. The fixture
// starts from a fresh install and is the shop manager's delegate, so selection changes arrive in
// its own list. Tests that need another starting state write it first, call restartShop to load
// it, and only then open the shop. The helpers here turn a cell's visible parts and the trace into
// values that are easy to compare.
class ShopLayerTest : public ShopFixture {
protected:
    /// What the cell shows, as one line for the failure messages.
    static std::string shows(const ShopLayerCell* c) {
        // The words come in a fixed order and each but the last carries a trailing space, so
        // expected strings must match to the letter: a locked skin gives "frame locked price "
        // with the space at its end.
        std::string out;
        out += c->getFrame()->isVisible() ? "frame " : "";
        out += c->getLockedFrame()->isVisible() ? "locked " : "";
        out += c->getPriceTag()->isVisible() ? "price " : "";
        out += c->getSelectedFrame()->isVisible() ? "selected " : "";
        out += c->getSkinImage()->isVisible() ? "image " : "";
        out += c->isCircling() ? "circling" : "";
        return out;
    }
    static int events(const std::string& name) {
        return static_cast<int>(TraceRecorder::events(name).size());
    }
    // True when a single line holds the whole text, so several fields passed together must be
    // neighbours in that line and in the same order.
    static bool traced(const std::string& name, const std::string& fields) {
        for (const std::string& line : TraceRecorder::events(name)) {
            if (line.find(fields) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ShopLayerTest, FreshInstallShowsTheWhiteBallSelectedAndTheRestLocked) {
    open();
    const std::vector<KVCollectionViewCell*> cells = shop_->getCollectionView()->getCells();
    ASSERT_EQ(cells.size(), 15u);
    for (KVCollectionViewCell* c : cells) {
        auto* skin = dynamic_cast<ShopLayerCell*>(c);
        ASSERT_NE(skin, nullptr);
        const int id = skin->getItem()->getId();
        // Ids follow the cell's index, so index 4 is skin 2004; the other tests rely on this when
        // they address a skin by its id.
        EXPECT_EQ(id, 2000 + skin->getItemIndex());
        EXPECT_EQ(shows(skin), id == 2000 ? "frame selected image circling" : "frame locked price ")
            << id;
    }
    // Skins 2008 and 2001 are both still locked and their images hidden, yet the colours are
    // already set on them.
    EXPECT_EQ(cell(2008)->getSkinImage()->getColor(), engine::Color3B::white());
    EXPECT_EQ(cell(2001)->getSkinImage()->getColor(), (engine::Color3B{199, 92, 255}));
    EXPECT_EQ(cell(2000)->getSelectedFrame()->getColor(), (engine::Color3B{65, 251, 48}));
    EXPECT_EQ(cell(2001)->getPriceTag()->getCoinsLabel()->getString(), "150");
    EXPECT_FALSE(cell(2001)->getPriceTag()->isActive()) << "the price never takes a tap";
}

// --- buying ---------------------------------------------------------------------------

struct PurchaseCase {
    const char* name;
    int coins;
    bool bought;
    // A purchase costs 150, so 1000 leaves 850 and 150 leaves 0; a refusal leaves the balance
    // alone, so 149 stays 149.
    int coinsAfter;
};

std::ostream& operator<<(std::ostream& out, const PurchaseCase& c) {
    return out << c.name;
}

// A suite of its own that borrows the helpers of ShopLayerTest, so the tests without a parameter
// are not repeated for each balance.
class ShopPurchaseTest : public ShopLayerTest,
                         public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseTest, ALockedSkinIsBoughtOnlyWhenTheCoinsPay) {
    const PurchaseCase& c = GetParam();
    // Set before the shop opens, so the screen is built with the balance under test.
    setCoins(c.coins);
    open();
    tapSkin(2004);

    EXPECT_EQ(coins(), c.coinsAfter);
    EXPECT_EQ(owned(2004), c.bought);
    EXPECT_EQ(selected(), c.bought ? 2004 : 2000);
    EXPECT_EQ(played("unlock_skin"), c.bought ? 1u : 0u);
    EXPECT_EQ(played("sel_skin_neg"), c.bought ? 0u : 1u);
    // Buying also selects the skin, but with the unlock sound alone; this sound belongs to a tap
    // on a skin that is already owned.
    EXPECT_EQ(played("sel_skin"), 0u);
    // A purchase reports one selection change to the fixture, and a refusal reports none.
    EXPECT_EQ(selections, c.bought ? std::vector<int>{2004} : std::vector<int>{});
    EXPECT_EQ(shows(cell(2004)),
              c.bought ? "frame selected image circling" : "frame locked price ");
    EXPECT_EQ(shows(cell(2000)), c.bought ? "frame image " : "frame selected image circling");
    if (c.bought) {
        // The default skin and the new one.
        EXPECT_TRUE(traced("analytics", R"("category":"BALLS_PURCHASED","action":"COUNT",)"
                                        R"("label":"2","value":0)"));
        // The closing brace marks the end of the number, so the whole balance is compared and not
        // just its first digits.
        EXPECT_TRUE(traced("shop_purchase",
                           R"("id":2004,"coins_left":)" + std::to_string(c.coinsAfter) + "}"));
        EXPECT_TRUE(traced("shop_select", R"("id":2004)"));
        EXPECT_EQ(events("shop_refused"), 0);
    } else {
        // Opening the shop must not count owned skins either: any such line before the refused tap
        // would show up here.
        EXPECT_EQ(events("analytics"), 0);
        EXPECT_EQ(events("shop_purchase"), 0);
        EXPECT_EQ(events("shop_select"), 0);
        EXPECT_TRUE(traced("shop_refused", R"("id":2004)"));
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, ShopPurchaseTest,
                         ::testing::Values(PurchaseCase{"exactly_150", 150, true, 0},
                                           PurchaseCase{"one_short_149", 149, false, 149},
                                           PurchaseCase{"none", 0, false, 0},
                                           PurchaseCase{"plenty_1000", 1000, true, 850}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShopLayerTest, AnalyticsCountsEveryOwnedSkin) {
    // Enough for exactly three skins at 150. The default skin is counted too, so the labels run 2,
    // 3, 4, and they follow the order of buying, not the ids.
    setCoins(450);
    open();
    tapSkin(2003);
    tapSkin(2007);
    tapSkin(2001);
    const auto labels = TraceRecorder::events("analytics");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_NE(labels[0].find(R"("label":"2")"), std::string::npos);
    EXPECT_NE(labels[1].find(R"("label":"3")"), std::string::npos);
    EXPECT_NE(labels[2].find(R"("label":"4")"), std::string::npos);
    EXPECT_EQ(coins(), 0);
}

// --- selecting ------------------------------------------------------------------------------

TEST_F(ShopLayerTest, TheSelectionsFrameAndMotionFollowEachTap) {
    setCoins(150);
    open();
    seconds(1.0f);
    // Shows that the image has really left the middle by now; otherwise the later check that it is
    // back there would pass without any movement.
    ASSERT_NE(cell(2000)->getSkinImage()->getPosition(),
              engine::Vec2(cell(2000)->getContentSize().width / 2,
                           cell(2000)->getContentSize().height / 2))
        << "the selected skin circles";

    tapSkin(2005); // bought and selected
    EXPECT_EQ(shows(cell(2000)), "frame image ");
    const engine::Size size = cell(2000)->getContentSize();
    EXPECT_EQ(cell(2000)->getSkinImage()->getPosition(),
              engine::Vec2(size.width / 2, size.height / 2))
        << "back in the middle of its frame";

    tapSkin(2000); // owned: selected again
    EXPECT_EQ(selected(), 2000);
    EXPECT_EQ(shows(cell(2000)), "frame selected image circling");
    EXPECT_EQ(shows(cell(2005)), "frame image ");
    // Two selections but one sound, because the purchase of 2005 played the unlock sound instead.
    EXPECT_EQ(played("sel_skin"), 1u);
    EXPECT_TRUE(traced("shop_select", R"("id":2000)"));
    // The skin that was already selected when the shop opened is not reported; the list begins
    // with the first change.
    EXPECT_EQ(selections, (std::vector<int>{2005, 2000}));
    // Skin ids start at 2000, so the fallback 0 cannot be mistaken for a stored selection.
    EXPECT_EQ(KVUserDefault::getInstance()->getIntegerForKey("pball", 0), 2000);

    // One motion at a time: the loop takes over from the first moves, and
    // the skin keeps inside its frame.
    seconds(3.0f);
    ShopLayerCell* c = cell(2000);
    // After three seconds the opening move must have ended and handed over to the loop. The count
    // of one running action catches a second loop left over from the earlier selection of the same
    // skin.
    EXPECT_EQ(c->getSkinImage()->getActionByTag(ShopLayerCell::kMoveInTag), nullptr);
    EXPECT_NE(c->getSkinImage()->getActionByTag(ShopLayerCell::kCircleTag), nullptr);
    EXPECT_EQ(c->getSkinImage()->getNumberOfRunningActions(), 1u);
    const engine::Vec2 p = c->getSkinImage()->getPosition();
    // The image may move between 20 and 80 percent of the cell, with half a unit of tolerance: in
    // a cell 100 wide, x lies between 19.5 and 80.5.
    EXPECT_GE(p.x, 0.2f * size.width - 0.5f);
    EXPECT_LE(p.x, 0.8f * size.width + 0.5f);
    EXPECT_GE(p.y, 0.2f * size.height - 0.5f);
    EXPECT_LE(p.y, 0.8f * size.height + 0.5f);
}

TEST_F(ShopLayerTest, TappingTheSelectedSkinClosesTheShopAndStoresNothing) {
    setCoins(300);
    open();
    // Both files are read after setCoins and open, so whatever those two write is not blamed on
    // the tap.
    const std::string shopFile = fileText("qorvex00");
    const std::string storage = fileText("storage.kv");
    tapSkin(2000);
    // The fixture put its counter on the back button, so this rises only if the tap on the skin
    // runs that button's callback.
    EXPECT_EQ(backs, 1) << "what the back button does";
    EXPECT_EQ(played("sel_skin"), 1u);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(events("shop_select"), 0);
    EXPECT_EQ(fileText("qorvex00"), shopFile);
    EXPECT_EQ(fileText("storage.kv"), storage);
}

TEST_F(ShopLayerTest, ASelectionTheShopFileNoLongerOwnsIsOfferedForSale) {
    // The shop file went back to an older state (only the default skin)
    // while "pball" kept a skin bought since.
    KVUserDefault::getInstance()->setIntegerForKey("pball", 2009);
    // Encrypted like the file it replaces, and written before restartShop, because the reload is
    // what brings this file and "pball" together.
    writeFileText("qorvex00", KVEncryption::encryptString(
                                  R"({"puritems":[2000],"purisnotnew":[2000],"itemskills":[],)"
                                  R"("itemmodes":[]})"));
    restartShop();
    // These two lines make sure the mismatch really exists, selected but not owned, before the
    // screen is judged by it.
    ASSERT_EQ(selected(), 2009);
    ASSERT_FALSE(owned(2009));

    setCoins(150);
    open();
    // Locked and selected at once: the selection's frame shows, but there is no image and no
    // circling until the skin is owned.
    EXPECT_EQ(shows(cell(2009)), "frame locked price selected ");
    EXPECT_EQ(shows(cell(2000)), "frame image ");
    // A tap on the selected skin closes the shop only when it is owned; here the same tap has to
    // buy it, taking the 150 coins down to 0.
    tapSkin(2009);
    EXPECT_TRUE(owned(2009));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(played("unlock_skin"), 1u);
    EXPECT_EQ(shows(cell(2009)), "frame selected image circling");
}

TEST_F(ShopLayerTest, ADamagedShopFileLeavesTheShopUsable) {
    // The text decrypts properly but is a bare list where an object with named lists is expected,
    // so the damage lies in its shape and not in its encryption.
    writeFileText("qorvex00", KVEncryption::encryptString("[2000,2003]"));
    restartShop();
    setCoins(150);
    open();
    EXPECT_EQ(shows(cell(2000)), "frame selected image circling");
    // 2003 stood in the damaged list and is still for sale, so nothing was taken over from that
    // list.
    EXPECT_EQ(shows(cell(2003)), "frame locked price ");
    tapSkin(2003);
    EXPECT_TRUE(owned(2003));
    // The damaged file was kept aside and the version before the last save
    // restored: it owns 2000, and its seen list predates 2000's mark.
    EXPECT_EQ(KVEncryption::decryptString(fileText("qorvex00")),
              R"({"puritems":[2000,2003],"purisnotnew":[],"itemskills":[],"itemmodes":[]})");
}

TEST_F(ShopLayerTest, APurchaseIsOnDiskBeforeTheNextFrame) {
    setCoins(160);
    open();
    tapSkin(2002);
    // No frame has passed: read both files as a new process would.
    engine::RefPtr<ShopDataModel> file(new ShopDataModel("qorvex00"));
    // RefPtr holds a reference of its own, so the one that came with new is given back here;
    // otherwise the model would never be freed.
    file->release();
    EXPECT_TRUE(file->isPurchased(2002));
    // Drops the values held in memory, so the coins and the selection below come from the file:
    // 160 less 150 leaves 10.
    engine::KeyValueStore::getInstance().reload();
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(KVUserDefault::getInstance()->getIntegerForKey("pball", 0), 2002);
}

// --- touches --------------------------------------------------------------------------------

TEST_F(ShopLayerTest, ADragThatStartsOnASkinSelectsNothing) {
    // More than the price, so a drag mistaken for a tap would really buy the skin and be noticed.
    setCoins(500);
    open();
    const engine::Vec2 start = onScreen(cell(2004));
    down(start.x, start.y);
    frames(1);
    // The pressed scale proves that the touch did take hold of this cell; without it the checks
    // below could pass because the finger missed.
    EXPECT_FLOAT_EQ(cell(2004)->getScale(), KVCollectionView::kPressedScale);
    // Ten steps of 12 units with a frame after each, 120 in all, so the grid sees a gradual drag
    // and not one jump.
    for (int i = 1; i <= 10; ++i) {
        move(start.x, start.y + 12.0f * static_cast<float>(i));
        frames(1);
    }
    up(start.x, start.y + 120.0f);
    EXPECT_FLOAT_EQ(cell(2004)->getScale(), 1.0f);
    EXPECT_FALSE(owned(2004));
    EXPECT_EQ(coins(), 500);
    // The message is built only when the check fails, and then the list has an entry, so front()
    // is never called on an empty one.
    EXPECT_TRUE(plays.empty()) << plays.front();
    // Counts cannot be negative, so a sum of zero means that none of the three events was traced.
    EXPECT_EQ(events("shop_refused") + events("shop_purchase") + events("shop_select"), 0);
    EXPECT_GT(shop_->getCollectionView()->getContentPosition().y,
              shop_->getCollectionView()->getMaxTop())
        << "the grid moved with the finger";
}

TEST_F(ShopLayerTest, CellsKeepTheirSkinThroughScrollsAndPurchases) {
    setCoins(300);
    open();
    KVCollectionView* view = shop_->getCollectionView();
    // The pointers themselves are kept, to tell later whether a cell was replaced by another one
    // showing the same skin.
    const std::vector<KVCollectionViewCell*> before = view->getCells();
    // A long flick down the grid and back, then two purchases.
    const engine::Vec2 start = onScreen(view);
    down(start.x, start.y);
    for (int i = 1; i <= 6; ++i) {
        move(start.x, start.y + 30.0f * static_cast<float>(i));
        frames(1);
    }
    up(start.x, start.y + 180.0f);
    // Gives the grid time to come to rest after the release. Going back to the top then brings the
    // first rows into view, since tapSkin taps a skin where it is on screen.
    seconds(2.0f);
    view->scrollToTop();
    tapSkin(2001);
    tapSkin(2002);
    for (int i = 0; i < 15; ++i) {
        // Asks the shop again for each cell, as the grid would, and expects the very same object:
        // a new cell for index 3 would fail here even if it showed skin 2003.
        KVCollectionViewCell* again = shop_->getCellItem(view, 0, i);
        EXPECT_EQ(again, before[static_cast<size_t>(i)]) << i;
        auto* skin = dynamic_cast<ShopLayerCell*>(again);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->getItem()->getId(), 2000 + i);
        EXPECT_EQ(skin->getItemIndex(), i);
    }
    // Still 15, so neither the scrolling nor the two purchases added cells to the grid.
    EXPECT_EQ(view->getCells().size(), 15u);
}

// --- the video button -------------------------------------------------------------------------

TEST_F(ShopLayerTest, TheVideoButtonGreysAtOnceAndOnlyARefreshBringsItBack) {
    // Set before the shop opens, because the button takes its first state from the host's answer
    // at that time.
    host_->videoReady = true;
    open();
    int presses = 0;
    shop_->setVideoRewardCallback([&presses] { ++presses; });
    KVButton* button = shop_->getVideoButton();
    engine::Label* label = shop_->getVideoRewardLabel();
    // Looks up the path on each call, so it follows the button when its picture is exchanged.
    const auto picture = [button] { return button->getContentSprite()->getTexture()->getPath(); };
    ASSERT_TRUE(button->isActive());
    EXPECT_EQ(label->getString(), "+25");
    EXPECT_EQ(label->getColor(), engine::Color3B::white());
    // The search includes the file ending, so "button_video_disabled.png" does not match and the
    // two states cannot be confused.
    EXPECT_NE(picture().find("buttons/button_video.png"), std::string::npos);

    tapButton(button);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->isActive()) << "greyed before any outcome, though a video is ready";
    EXPECT_EQ(label->getColor(), (engine::Color3B{94, 94, 94}));
    EXPECT_NE(picture().find("buttons/button_video_disabled.png"), std::string::npos);
    // The host has said all along that a video is ready; the second that passes shows that the
    // button does not come back by itself.
    seconds(1.0f);
    tapButton(button);
    EXPECT_EQ(presses, 1) << "a greyed button does nothing";

    // A refresh alone is not enough: the button stays grey while the host has no video and returns
    // only with the refresh after the host is ready again.
    host_->videoReady = false;
    shop_->refresh_video_reward_button();
    EXPECT_FALSE(button->isActive());
    host_->videoReady = true;
    shop_->refresh_video_reward_button();
    EXPECT_TRUE(button->isActive());
    EXPECT_EQ(label->getColor(), engine::Color3B::white());
    EXPECT_NE(picture().find("buttons/button_video.png"), std::string::npos);
}

TEST_F(ShopLayerTest, WithoutAVideoTheButtonStartsGrey) {
    // The grey state must come from opening the shop itself, as this test neither presses nor
    // refreshes anything.
    host_->videoReady = false;
    open();
    EXPECT_FALSE(shop_->getVideoButton()->isActive());
    EXPECT_EQ(shop_->getVideoRewardLabel()->getColor(), (engine::Color3B{94, 94, 94}));
}

} // namespace
