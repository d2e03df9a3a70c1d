// The game scene's buttons that lead out of the round: the shop, the
// tutorial, the screenshot share, the store page and the social pages, and
// the shop badges of the menu and the game-over screen.
//
// A share runs from the button's press to the host's report that its share
// sheet closed, and the application takes no input meanwhile: input off, the
// report's callback that turns it on again, the screen flash, then the
// picture drawn off screen and saved, then the host's share sheet. A picture
// that cannot be saved ends the share there: one log line and input on
// again, so the game never stays deaf. None of the later steps needs the
// scene, so none holds on to it.
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/KelvoDirector.h"
#include "app/MainMenu.h"
#include "app/ShopLayer.h"
#include "app/SkinPurchase.h"
#include "app/TutorialLayer.h"
#include "platform/AdManager.h"
#include "platform/PlatformManager.h"
#include "progress/ShopManager.h"
#include "toolkit/KVButton.h"
#include "toolkit/ShareSnapshot.h"
#include "toolkit/ShareSquare.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <utility>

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

namespace {

void setInputEnabled(bool enabled) {
    engine::Director::getInstance().getEventDispatcher().setEnabled(enabled);
}

} // namespace

void GameScene::share(share_type) {
    if (leaving_) {
        return;
    }
    setInputEnabled(false);
    platform::PlatformManager::setShareDidFinishCallBack([](bool) { setInputEnabled(true); });
    const float side = getContentSize().width; // a square as wide as the screen
    KelvoDirector::getInstance()->flashScreen([side] {
        std::string text = Game::getShareText();
        ShareSnapshot::save(engine::Director::getInstance().getRunningScene(),
                            ShareSquare::createWithSize({side, side}), ShareSnapshot::kFileName,
                            [text = std::move(text)](bool ok, const std::string& path) {
                                if (!ok) {
                                    engine::log("Share: cannot save the picture %s", path.c_str());
                                    setInputEnabled(true);
                                    return;
                                }
                                platform::PlatformManager::share(path, text);
                            });
    });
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
    Game::openStorePage();
}

} // namespace plinkzar
