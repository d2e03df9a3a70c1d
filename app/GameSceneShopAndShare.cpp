// The game scene's buttons that lead out of the round: the shop, the
// tutorial, the screenshot share, the store page and the social pages, and
// the shop badges of the menu and the game-over screen.
//
// The share picture is not part of the game yet: its buttons are bound and
// say so in the log; share() is the one method to fill in.
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/MainMenu.h"
#include "app/ShopLayer.h"
#include "app/SkinPurchase.h"
#include "app/TutorialLayer.h"
#include "platform/AdManager.h"
#include "platform/PlatformManager.h"
#include "progress/ShopManager.h"
#include "toolkit/KVButton.h"

#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

// --- the shop ------------------------------------------------------------------------

void GameScene::didSelect_menu_shop() {
    didSelect_gameover_shop();
}

void GameScene::didSelect_gameover_shop() {
    if (shopLayer_ || leaving_) {
        return;
    }
    shopLayer_ = ShopLayer::create();
    if (!shopLayer_) {
        return;
    }
    addChild(shopLayer_, kShopZOrder);
    shopLayer_->getBackButton()->setVoidTouchDownCallback([this] { didSelect_shop_back(); });
    shopLayer_->setVideoRewardCallback([this] { didSecect_shop_video_reward(); });
}

void GameScene::didSelect_shop_back() {
    if (shopLayer_) {
        shopLayer_->removeFromParent();
        shopLayer_ = nullptr;
    }
    refresh_menu_gameover_buttons();
}

void GameScene::didSecect_shop_video_reward() {
    request_video(platform::WATCH_VIDEO_TYPE_SHOP);
}

void GameScene::refresh_menu_gameover_buttons() {
    // With every skin owned there is nothing to buy: the badges go, even one
    // that showed before the last skin was bought.
    const bool affordable =
        SkinPurchase::canAfford() &&
        !ShopManager::getInstance()->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1).empty();
    if (mainMenu_) {
        mainMenu_->getShopBadge()->setVisible(affordable);
    }
    if (gameover_) {
        gameover_->getShopBadge()->setVisible(affordable);
    }
}

// --- the tutorial ----------------------------------------------------------------------

void GameScene::didSelect_menu_tutorial() {
    if (tutorialLayer_ || leaving_) {
        return;
    }
    tutorialLayer_ = TutorialLayer::create();
    if (!tutorialLayer_) {
        return;
    }
    addChild(tutorialLayer_, kTutorialZOrder);
    tutorialLayer_->getGotItButton()->setVoidTouchDownCallback(
        [this] { didSelect_tutorial_got_it(); });
}

void GameScene::didSelect_tutorial_got_it() {
    if (tutorialLayer_) {
        tutorialLayer_->removeFromParent();
        tutorialLayer_ = nullptr;
    }
}

// --- sharing and the pages ---------------------------------------------------------------

void GameScene::didSelect_menu_share() {
    share(SHARE_TYPE_MENU);
}

void GameScene::didSelect_gameover_share() {
    share(SHARE_TYPE_GAMEOVER);
}

void GameScene::share(share_type) {
    engine::log("share: not yet");
}

void GameScene::didSelect_gameover_facebook() {
    platform::PlatformManager::open_facebook();
}

void GameScene::didSelect_gameover_twitter() {
    platform::PlatformManager::open_twitter();
}

void GameScene::didSelect_menu_rate() {
    didSelect_gameover_rate();
}

void GameScene::didSelect_pause_rate() {
    didSelect_gameover_rate();
}

void GameScene::didSelect_gameover_rate() {
    engine::Application::getInstance().openURL(Game::getStoreLink());
}

} // namespace plinkzar
