// Fixture for the shop's tests: the overlay fixture with a fresh install of
// the shop (the manager reloaded from the test's own data folder), a host
// that says whether a video is ready, a record of the selection changes the
// manager reports, and helpers that open the shop, set and read the stored
// balance, and tap a skin where it is on screen.
#pragma once

#include "../platform/support/RecordingHostBridge.h"
#include "OverlayFixture.h"
#include "TempFolder.h"

#include "app/ShopLayer.h"
#include "app/ShopLayerCell.h"
#include "platform/NativeHelper.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"
#include "toolkit/KVCollectionView.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

class ShopFixture : public OverlayFixture, public plinkzar::ShopManagerDelegate {
protected:
    ShopFixture() {
        width_ = 540;
        height_ = 960;
    }
    void SetUp() override {
        OverlayFixture::SetUp();
        previousBridge_ = plinkzar::platform::NativeHelper::getHostBridge();
        plinkzar::platform::NativeHelper::setHostBridge(host_);
        restartShop();
    }
    void TearDown() override {
        plinkzar::ShopManager::getInstance()->setDelegate(nullptr);
        plinkzar::platform::NativeHelper::setHostBridge(previousBridge_);
        OverlayFixture::TearDown();
    }

    /// The shop manager as a new process finds the data folder.
    void restartShop() {
        engine::KeyValueStore::getInstance().reload();
        plinkzar::ShopManager::getInstance()->reload();
        plinkzar::ShopManager::getInstance()->setDelegate(this);
    }
    void shop_item_selected_didchange(plinkzar::SHOP_ITEM item) override {
        selections.push_back(item);
    }

    /// A shop on the scene at the game's z-order; its back button counts.
    plinkzar::ShopLayer* open() {
        shop_ = plinkzar::ShopLayer::create();
        EXPECT_NE(shop_, nullptr);
        scene_->addChild(shop_, 50);
        shop_->getBackButton()->setVoidTouchDownCallback([this] { ++backs; });
        frames(1);
        return shop_;
    }

    static void setCoins(int coins) {
        plinkzar::KVUserDefault::getInstance()->setIntegerForKey("coins", coins);
    }
    static int coins() {
        return plinkzar::KVUserDefault::getInstance()->getIntegerForKey("coins", 0);
    }
    static bool owned(int id) {
        return plinkzar::ShopManager::getInstance()->is_item_purchased(
            static_cast<plinkzar::SHOP_ITEM>(id));
    }
    static int selected() {
        return plinkzar::ShopManager::getInstance()->get_item_selected(
            plinkzar::SHOP_ITEMS_CATEGORY_BALLS);
    }

    plinkzar::ShopLayerCell* cell(int id) const {
        return shop_->getCellOf(static_cast<plinkzar::SHOP_ITEM>(id));
    }
    /// Taps the middle of the skin's cell, as a finger does.
    void tapSkin(int id) {
        plinkzar::ShopLayerCell* c = cell(id);
        ASSERT_NE(c, nullptr) << id;
        const engine::Vec2 p = onScreen(c);
        tap(p.x, p.y);
    }
    /// A file of the data folder, and writing one.
    std::string fileText(const std::string& name) const {
        return plinkzar_test::readFile(dir_ + name);
    }
    void writeFileText(const std::string& name, const std::string& content) const {
        std::ofstream(dir_ + name, std::ios::binary | std::ios::trunc) << content;
    }
    /// Play calls of a sound so far.
    size_t played(const std::string& name) const {
        size_t n = 0;
        for (const std::string& path : plays) {
            n += path.find("MP3/" + name + ".mp3") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<plinkzar_test::RecordingHostBridge> host_ =
        std::make_shared<plinkzar_test::RecordingHostBridge>();
    std::shared_ptr<plinkzar::platform::HostBridge> previousBridge_;
    plinkzar::ShopLayer* shop_ = nullptr;
    std::vector<int> selections;
    int backs = 0;
};
