/*
 * Looks an overlay up by name and puts it into a scene with stand-alone button bindings. handle
 * checks the command's words and passes the name to show, which picks the parent and runs the
 * matching function from table(). Those functions create the overlay, bind its buttons and add it
 * under the shared node name kDevName, and that name is the only record kept: removeAll finds
 * overlays by it. Overlays are added as children of the parent, so one opened from another's
 * button outlives the one that opened it.
 */
#include "app/DevOverlays.h"

#include "app/CoinsAmmountSprite.h"
#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainMenu.h"
#include "app/PauseDelegate.h"
#include "app/PauseLayer.h"
#include "app/ShopLayer.h"
#include "app/TutorialLayer.h"
#include "platform/AdManager.h"
#include "toolkit/KVButton.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>

namespace plinkzar {

namespace {

// Marks what was put up here, so that "none" takes it all down.
constexpr const char* kDevName = "dev_overlay";

/// The stored best, as a pause overlay without a game scene shows it.
PauseDelegate g_storedBest;

// The name is what removeAll searches for; an overlay added without it would stay up after "none".
void add(engine::Node* parent, engine::Node* overlay, int z) {
    overlay->setName(kDevName);
    parent->addChild(overlay, z);
}

bool showTutorial(engine::Node* parent) {
    TutorialLayer* tutorial = TutorialLayer::create();
    if (!tutorial) {
        return false;
    }
    // The callback holds a bare pointer to the tutorial, which works as long as the button goes
    // away together with the tutorial it belongs to.
    tutorial->getGotItButton()->setVoidTouchDownCallback(
        [tutorial] { tutorial->removeFromParent(); });
    add(parent, tutorial, GameScene::kTutorialZOrder);
    return true;
}

bool showPause(engine::Node* parent) {
    PauseLayer* pause = PauseLayer::create();
    if (!pause) {
        return false;
    }
    // The delegate is a namespace-scope object, so its address stays valid for as long as the
    // overlay is up. It is set before the score label is refreshed.
    pause->setDelegate(&g_storedBest);
    pause->refresh_score_label();
    // Removal waits for the exit: the inner callback is handed to animateOnExit, and removing the
    // overlay directly would cut the animation off.
    pause->getContinueButton()->setVoidTouchDownCallback(
        [pause] { pause->animateOnExit([pause] { pause->removeFromParent(); }); });
    add(parent, pause, GameScene::kPauseZOrder);
    return true;
}

bool showMenu(engine::Node* parent) {
    MainMenu* menu = MainMenu::create();
    if (!menu) {
        return false;
    }
    menu->getPlayButton()->setVoidTouchDownCallback(
        [menu] { menu->animateOnExit([menu] { menu->removeFromParent(); }); });
    // Captures the parent, not the menu, so the tutorial becomes the menu's sibling and stays when
    // play removes the menu.
    menu->getTutorialButton()->setVoidTouchDownCallback([parent] { showTutorial(parent); });
    add(parent, menu, GameScene::kMenuZOrder);
    return true;
}

bool showHud(engine::Node* parent) {
    HudLayer* hud = HudLayer::create();
    CoinsAmmountSprite* counter =
        GameScene::createCoinsCounter(engine::Director::getInstance().getVisibleSize());
    // Both are created before the check, so a failure of either one leaves nothing half shown in
    // the parent.
    if (!hud || !counter) {
        return false;
    }
    add(parent, hud, GameScene::kHudZOrder);
    add(parent, counter, GameScene::kCounterZOrder);
    // The counter is a child of the parent beside the HUD, not inside it, so the HUD has to be
    // told which counter to use before refresh_coins is called. Both carry the overlay name and go
    // separately on "none".
    hud->setCoinsSprite(counter);
    hud->refresh_coins(0);
    hud->getPauseButton()->setVoidTouchDownCallback([parent] { showPause(parent); });
    hud->animate_onGameStart();
    return true;
}

bool showLoading(engine::Node* parent) {
    LoadingLayer* loading = LoadingLayer::create();
    if (!loading) {
        return false;
    }
    // Does by hand what add does, because the cover also needs its tag.
    loading->setName(kDevName);
    parent->addChild(loading, LoadingLayer::kZOrder, LoadingLayer::kTag);
    loading->runAction(engine::Sequence::create(engine::DelayTime::create(LoadingLayer::kDuration),
                                                engine::RemoveSelf::create()));
    return true;
}

/// The game-over screen of a round: the continue offer or all buttons.
/// Restart, main menu and continue close it; the others are only traced.
bool showGameover(engine::Node* parent, GAMEOVER_INFO info, bool offer) {
    Gameover* screen = Gameover::create();
    if (!screen) {
        return false;
    }
    // One closure serves restart, main menu and continue, so all three just remove the screen
    // without any exit animation.
    const auto close = [screen] { screen->removeFromParent(); };
    screen->setRestartCallback(close);
    screen->setMainMenuCallback(close);
    screen->setContinueCallback(close);
    // Shows the badge unconditionally, without looking at the stored balance.
    screen->setBadgeRefreshCallback([screen] { screen->getShopBadge()->setVisible(true); });
    add(parent, screen, GameScene::kGameoverZOrder);
    // The entrance is started with the round's score before the buttons are chosen, for both
    // variants.
    screen->animate_enter(info);
    if (offer) {
        screen->show_continue();
    } else {
        screen->show_all_gameover_buttons();
    }
    return true;
}

/// A new best of 120 with the continue offer.
bool showGameoverOffer(engine::Node* parent) {
    return showGameover(parent, {120, 120}, true);
}

/// A round of 57 under a best of 240, all buttons and the shop badge.
bool showGameoverButtons(engine::Node* parent) {
    return showGameover(parent, {57, 240}, false);
}

/// The shop: back (and a tap on the selected skin) closes it, the video
/// button asks the ad facade for a shop video.
bool showShop(engine::Node* parent) {
    ShopLayer* shop = ShopLayer::create();
    if (!shop) {
        return false;
    }
    shop->getBackButton()->setVoidTouchDownCallback([shop] { shop->removeFromParent(); });
    shop->setVideoRewardCallback(
        [] { platform::AdManager::getInstance()->show_VideoAd(platform::WATCH_VIDEO_TYPE_SHOP); });
    add(parent, shop, GameScene::kShopZOrder);
    return true;
}

bool removeAll(engine::Node* parent) {
    // getChildByName returns one match at a time, so the search repeats until none is left. Only
    // direct children of the given parent are searched; overlays put into another parent stay.
    while (engine::Node* overlay = parent->getChildByName(kDevName)) {
        overlay->removeFromParent();
    }
    return true;
}

// Built on the first call and kept. The map sorts by key, and names() passes that order on. A new
// overlay needs just an entry here to be known to both show and names.
const std::map<std::string, std::function<bool(engine::Node*)>>& table() {
    static const std::map<std::string, std::function<bool(engine::Node*)>> shows = {
        {"loading", showLoading},
        {"menu", showMenu},
        {"hud", showHud},
        {"pause", showPause},
        {"tutorial", showTutorial},
        {"gameover", showGameoverOffer},
        {"gameover_buttons", showGameoverButtons},
        {"shop", showShop},
        {"none", removeAll},
    };
    return shows;
}

} // namespace

const std::vector<std::string>& DevOverlays::names() {
    // Filled once from the table, so the list matches what show accepts: "gameover" comes first
    // and "tutorial" last.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const auto& [name, show] : table()) {
            out.push_back(name);
        }
        return out;
    }();
    return all;
}

bool DevOverlays::show(const std::string& name, engine::Node* parent) {
    if (!parent) {
        parent = engine::Director::getInstance().getRunningScene();
    }
    // The lookup is done even without a parent, and both failures are caught together below. A
    // known name can still give false, when its overlay could not be created.
    auto it = table().find(name);
    if (!parent || it == table().end()) {
        return false;
    }
    return it->second(parent);
}

bool DevOverlays::handle(const std::vector<std::string>& words) {
    // The size test comes first, so words[0] is not read from an empty list. The parent is left
    // out, which means the running scene.
    return words.size() == 1 && show(words[0]);
}

} // namespace plinkzar
