// Fixture for the shop screen's tests: the overlay fixture with a fresh
// install of the shop (the manager reloaded from the test's own data
// folder), a host that says whether a video is ready, a record of the
// selection changes the manager reports, and helpers that open the shop and
// tap a skin where it is on screen.
#pragma once

#include "../platform/support/RecordingHostBridge.h"
#include "OverlayFixture.h"
#include "ShopTestSupport.h"
#include "TempFolder.h"

#include "platform/NativeHelper.h"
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

    /// The shop state as a new process finds the data folder; the fixture
    /// hears of selection changes.
    void restartShop() {
        shop_test::restartShop();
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

    plinkzar::ShopLayerCell* cell(int id) const { return shop_test::cellOf(shop_, id); }
    void tapSkin(int id) { ASSERT_TRUE(shop_test::tapSkin(shop_, id)) << id; }
    size_t played(const std::string& name) const { return shop_test::played(plays, name); }

    /// A file of the data folder, and writing one.
    std::string fileText(const std::string& name) const {
        return plinkzar_test::readFile(dir_ + name);
    }
    void writeFileText(const std::string& name, const std::string& content) const {
        std::ofstream(dir_ + name, std::ios::binary | std::ios::trunc) << content;
    }

    std::shared_ptr<plinkzar_test::RecordingHostBridge> host_ =
        std::make_shared<plinkzar_test::RecordingHostBridge>();
    std::shared_ptr<plinkzar::platform::HostBridge> previousBridge_;
    plinkzar::ShopLayer* shop_ = nullptr;
    std::vector<int> selections;
    int backs = 0;
};
