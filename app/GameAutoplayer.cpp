/*
 * Each step() looks at the running scene afresh and sends at most one finger action. Queued drag
 * events go out first; after that the overlays are tested in a fixed order, and the first one
 * found decides which play function runs. Those functions pick a button or a skin and pass it to
 * pressWhenSettled or tapSkinWhenSettled, which are called again frame after frame until they
 * return true, and the plan moves on from that result. Round and visit totals last across scenes,
 * while the state of a single round is cleared when the scene's serial changes.
 */
#include "app/GameAutoplayer.h"

#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainMenu.h"
#include "app/PauseLayer.h"
#include "app/ShopLayer.h"
#include "app/ShopLayerCell.h"
#include "app/SkinPurchase.h"
#include "app/TutorialLayer.h"
#include "gameplay/Gameplayb2d.h"
#include "platform/WatchVideo.h"
#include "progress/ShopManager.h"
#include "toolkit/KVButton.h"
#include "toolkit/KVCollectionView.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace plinkzar {

namespace {

// Where a finger taps the field to fire: a box in the middle of the screen,
// clear of the HUD and the edges (fractions of the screen).
constexpr float kFieldLeft = 0.2f;
constexpr float kFieldRight = 0.8f;
constexpr float kFieldBottom = 0.3f;
constexpr float kFieldTop = 0.7f;
// A continue video whose outcome never comes is given up with the back key
// after this many frames.
constexpr int kVideoPatience = 1200;
// A drag of the shop's grid: its moves, the frames the finger rests before
// it lifts (long enough that nothing glides), its shortest length (× the
// grid's height; shorter would count as a tap on the cell under the finger)
// and how far past the edge a skin is brought (× the cell's height).
constexpr int kDragMoves = 8;
constexpr int kDragRest = 6;
constexpr float kShortestDrag = 0.06f;
constexpr float kRevealMargin = 0.1f;
// A shop that is still open this long after its closing tap is closed by
// its back button.
constexpr int kShopPatience = 120;

engine::EventDispatcher& input() {
    return engine::Director::getInstance().getEventDispatcher();
}

} // namespace

// The mt19937 engine takes its seed modulo 2^32, so seeds 1 and 2^32 + 1 give the same choices.
GameAutoplayer::GameAutoplayer(uint64_t seed)
    : random_(static_cast<std::mt19937::result_type>(seed)) {}

GameScene* GameAutoplayer::findGameScene() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    // During a fade the transition is itself the running scene. Null here makes step() wait
    // instead of tapping a scene that is still being swapped in.
    if (!running || dynamic_cast<engine::TransitionFade*>(running)) {
        return nullptr;
    }
    for (engine::Node* child : running->getChildren()) {
        if (auto* scene = dynamic_cast<GameScene*>(child)) {
            return scene;
        }
    }
    return nullptr;
}

void GameAutoplayer::step() {
    // This comes before the queue is read, so a drag interrupted by the background keeps its
    // remaining events and goes on from there.
    if (!engine::Director::getInstance().isAnimating() ||
        engine::Application::getInstance().isInBackground()) {
        return;
    }
    // The queue is served before the scene is even looked up: a drag that has sent Began must also
    // send its Ended, whatever the screen shows by then.
    if (!touches_.empty()) {
        // A drag under way: one finger event a frame.
        const QueuedTouch touch = touches_.front();
        touches_.pop_front();
        switch (touch.phase) {
        case QueuedTouch::Phase::Began:
            input().dispatchTouchBegan(0, touch.point);
            break;
        case QueuedTouch::Phase::Moved:
            input().dispatchTouchMoved(0, touch.point);
            break;
        case QueuedTouch::Phase::Ended:
            input().dispatchTouchEnded(0, touch.point);
            break;
        case QueuedTouch::Phase::Wait:
            break;
        }
        return;
    }
    GameScene* scene = findGameScene();
    if (!scene || scene->isLeaving() || !scene->getField() ||
        scene->getChildByTag(LoadingLayer::kTag)) {
        return;
    }
    // A new serial means a new scene and so a new round. Clearing shop_ also makes the next shop
    // count as new, which is how playShop comes to reset its plan and target.
    if (scene->getSerial() != scene_) {
        scene_ = scene->getSerial();
        menuCounted_ = false;
        roundCounted_ = false;
        volleys_ = 0;
        pausedThisRound_ = false;
        aimFrames_ = -1;
        waitingFrames_ = 0;
        shopScreen_ = 0;
        shop_ = nullptr;
    }
    // Counted before the branches below, so rounds_ already includes this round when playGameover
    // takes its remainders.
    if (scene->getField()->getIs_started() && !roundCounted_) {
        roundCounted_ = true;
        ++rounds_;
    }
    // The overlays are asked for before getIs_started, since they can be up whatever that flag
    // says. The shop goes before the game-over screen because it is opened from there, and that
    // screen may still exist beneath it.
    if (TutorialLayer* tutorial = scene->getTutorialLayer()) {
        pressWhenSettled(tutorial->getGotItButton(), kReadingFrames);
    } else if (PauseLayer* pause = scene->getPauseLayer()) {
        // The button's own settling starts only after the hold: with pausedFrames_ starting at 0
        // and the button pressable throughout, the first call comes on frame 45 and the tap on
        // frame 64.
        if (++pausedFrames_ >= kPauseFrames) {
            pressWhenSettled(pause->getContinueButton());
        }
    } else if (scene->getShopLayer()) {
        playShop(scene);
    } else if (scene->getGameover()) {
        playGameover(scene);
    } else if (!scene->getField()->getIs_started()) {
        playMenu(scene);
    } else {
        playRound(scene);
    }
}

void GameAutoplayer::playMenu(GameScene* scene) {
    MainMenu* menu = scene->getMainMenu();
    if (!menu) {
        return;
    }
    if (!menuCounted_) {
        menuCounted_ = true;
        ++menuVisits_;
        tutorialSeen_ = false;
    }
    // visitShop returns false once this menu's shop button has been tapped, so the visit then goes
    // on below. Visit 6, for example, opens the shop, then the tutorial, then presses play.
    if (menuVisits_ % kShopMenuEvery == 0 && visitShop(menu, menu->getShopButton())) {
        return;
    }
    // Every second visit takes a look at the tutorial first.
    if (menuVisits_ % 2 == 0 && !tutorialSeen_) {
        if (pressWhenSettled(menu->getTutorialButton())) {
            tutorialSeen_ = true;
        }
        return;
    }
    pressWhenSettled(menu->getPlayButton());
}

void GameAutoplayer::playRound(GameScene* scene) {
    Gameplayb2d* field = scene->getField();
    if (field->getIs_gameover() || field->getIs_paused()) {
        // Drops a wait that is partly counted down, so a new one is drawn when play goes on.
        aimFrames_ = -1;
        return;
    }
    HudLayer* hud = scene->getHud();
    // The return below is taken even while the button is still settling, so no further volley is
    // fired until the pause has happened. Without a HUD the pause is skipped and firing goes on.
    if (volleys_ >= kPauseAfterVolleys && !pausedThisRound_ && hud) {
        if (pressWhenSettled(hud->getPauseButton())) {
            pausedThisRound_ = true;
            pausedFrames_ = 0;
        }
        return;
    }
    if (!field->isReadyToFire()) {
        return;
    }
    if (aimFrames_ < 0) {
        aimFrames_ = std::uniform_int_distribution<int>(0, kMaxAimFrames)(random_);
    }
    // The decrement happens on the firing frame too. A draw of 2 waits two frames, fires on the
    // third and leaves -1, which makes the next ready gun draw again.
    if (aimFrames_-- > 0) {
        return;
    }
    const engine::Size size = scene->getContentSize();
    std::uniform_real_distribution<float> across(kFieldLeft, kFieldRight);
    std::uniform_real_distribution<float> up(kFieldBottom, kFieldTop);
    const float x = across(random_);
    const float y = up(random_);
    // On a 400 × 800 scene the tap falls between x 80 and 320 and between y 240 and 560.
    tap({size.width * x, size.height * y});
    ++volleys_;
}

void GameAutoplayer::playGameover(GameScene* scene) {
    Gameover* gameover = scene->getGameover();
    switch (gameover->getState()) {
    case Gameover::State::Offering:
        waitingFrames_ = 0;
        pressWhenSettled(rounds_ % 2 == 0 ? gameover->getContinueButton()
                                          : gameover->getNothanksButton());
        break;
    case Gameover::State::WaitingForVideo:
        // The video plays over everything; its outcome comes by itself.
        if (++waitingFrames_ > kVideoPatience) {
            waitingFrames_ = 0;
            input().dispatchKeyReleased(engine::EventListenerKeyboard::kKeyBack);
        }
        break;
    case Gameover::State::Buttons:
        // After the tap videoScreen_ holds this screen's serial, so later frames pass this branch
        // and reach the way out below.
        if (rounds_ % kCoinsVideoEvery == kCoinsVideoRound &&
            videoScreen_ != gameover->getSerial()) {
            if (pressWhenSettled(gameover->getVideButtonButton())) {
                videoScreen_ = gameover->getSerial();
            }
            break;
        }
        if (scene->getRequestedVideo() != platform::WATCH_VIDEO_TYPE_NONE ||
            scene->getNumberOfRunningActions() > 0) {
            break; // the video plays, or its reward is on its way
        }
        if (rounds_ % kShopRoundEvery == kShopRound &&
            visitShop(gameover, gameover->getShopButton())) {
            break;
        }
        // Round 6 has its coins video and then waits 180 frames for main menu, as 6 is a multiple
        // of 3. Round 7 visits the shop and then presses restart after the usual 20.
        pressWhenSettled(rounds_ % kMainMenuEvery == 0 ? gameover->getMainMenuButton()
                                                       : gameover->getRestartButton(),
                         videoScreen_ == gameover->getSerial() ? kRewardFrames : kButtonDelay);
        break;
    default:
        break; // the screen is still on its way in
    }
}

// --- the shop ----------------------------------------------------------------------

bool GameAutoplayer::visitShop(const engine::Ref* screen, KVButton* shopButton) {
    if (shopScreen_ == screen->getSerial() || !shopButton) {
        return false;
    }
    // The result is true on the frame of the tap as well, so the caller stops there and sends no
    // second tap in that frame.
    if (pressWhenSettled(shopButton)) {
        shopScreen_ = screen->getSerial();
    }
    return true;
}

void GameAutoplayer::playShop(GameScene* scene) {
    ShopLayer* shop = scene->getShopLayer();
    if (shop != shop_) {
        shop_ = shop;
        ++shopVisits_;
        shopPlan_ = ShopPlan::Buy;
        shopTarget_ = -1;
        stillFrames_ = 0;
        waitingFrames_ = 0;
    }
    std::shared_ptr<ShopManager> manager = ShopManager::getInstance();
    const int selected = manager->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS);
    switch (shopPlan_) {
    case ShopPlan::Buy:
        // Too few coins give an empty list, which sends the plan straight on to Select.
        tapOneOf(shop,
                 SkinPurchase::canAfford() ? manager->get_items_locked(SHOP_ITEMS_CATEGORY_BALLS)
                                           : std::vector<SHOP_ITEM>(),
                 ShopPlan::Select);
        break;
    case ShopPlan::Select: {
        std::vector<SHOP_ITEM> others = manager->get_items_purchased(SHOP_ITEMS_CATEGORY_BALLS);
        // The selected skin is taken out because a tap on it can close the shop. If no other skin
        // is owned the list is empty and the plan goes on to Close.
        std::erase(others, static_cast<SHOP_ITEM>(selected));
        tapOneOf(shop, others, ShopPlan::Close);
        break;
    }
    case ShopPlan::Close:
        // In turns by the back button and by a tap on the selected skin
        // (which closes only when that skin is owned).
        if (shopVisits_ % 2 == 0 && manager->is_item_purchased(static_cast<SHOP_ITEM>(selected))) {
            if (tapSkinWhenSettled(shop, selected)) {
                shopPlan_ = ShopPlan::Done;
            }
        } else if (pressWhenSettled(shop->getBackButton())) {
            shopPlan_ = ShopPlan::Done;
        }
        break;
    case ShopPlan::Done:
        if (++waitingFrames_ > kShopPatience) {
            waitingFrames_ = 0;
            // A delay of 0 taps on this one call. With the default delay the settling count would
            // grow by one only every 121 frames.
            pressWhenSettled(shop->getBackButton(), 0);
        }
        break;
    }
}

void GameAutoplayer::tapOneOf(ShopLayer* shop, const std::vector<SHOP_ITEM>& candidates,
                              ShopPlan next) {
    // The target is kept until it is tapped, because dragging and settling take many frames and a
    // new draw each time would change the cell being sought.
    if (shopTarget_ < 0) {
        if (candidates.empty()) {
            shopPlan_ = next;
            return;
        }
        // The empty case has returned above; otherwise size() - 1 would wrap around to a huge
        // index.
        shopTarget_ =
            candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random_)];
    }
    if (tapSkinWhenSettled(shop, shopTarget_)) {
        shopPlan_ = next;
        shopTarget_ = -1;
    }
}

bool GameAutoplayer::tapSkinWhenSettled(ShopLayer* shop, int id) {
    KVCollectionView* view = shop->getCollectionView();
    ShopLayerCell* cell = shop->getCellOf(static_cast<SHOP_ITEM>(id));
    if (!view || !cell) {
        return true; // nothing to tap: go on
    }
    // Positions read while the grid moves would be out of date by the time of the tap, so
    // stillness is counted again from zero.
    if (view->getIsTouching() || view->getInertionPoint() != engine::Vec2() ||
        view->getScrollSpeed() != engine::Vec2() || view->isDraggingTop() ||
        view->isDraggingBottom()) {
        stillFrames_ = 0;
        return false; // the grid moves
    }
    const engine::Vec2 viewCentre = view->getParent()->convertToWorldSpace(view->getPosition());
    const float viewHalf = view->getContentSize().height * 0.5f;
    const engine::Vec2 cellCentre = cell->getParent()->convertToWorldSpace(cell->getPosition());
    const float cellHalf = cell->getContentSize().height * 0.5f;
    const float margin = kRevealMargin * cell->getContentSize().height;
    const float shortest = kShortestDrag * view->getContentSize().height;
    // How far the cell's top stands over the view's top. With the view centred at 400 and 600
    // high, its top is 700; a cell centred at 720 and 100 high reaches 770, so above is 70.
    const float above = cellCentre.y + cellHalf - (viewCentre.y + viewHalf);
    const float below = (viewCentre.y - viewHalf) - (cellCentre.y - cellHalf);
    if (above > 0.5f) {
        // A negative dy moves the finger down, and the grid with it. An overhang of 70 gives a
        // drag of 80 with the margin; one of 5 would give 15 and is raised to the shortest drag,
        // 36 for a 600-point grid.
        queueDrag(viewCentre, -std::max(above + margin, shortest));
        stillFrames_ = 0;
        return false;
    }
    if (below > 0.5f) {
        queueDrag(viewCentre, std::max(below + margin, shortest));
        stillFrames_ = 0;
        return false;
    }
    if (++stillFrames_ < kButtonDelay) {
        return false;
    }
    stillFrames_ = 0;
    tap(cellCentre);
    return true;
}

void GameAutoplayer::queueDrag(engine::Vec2 from, float dy) {
    using Phase = QueuedTouch::Phase;
    touches_.push_back({Phase::Began, from});
    engine::Vec2 at = from;
    // A dy of -80 becomes eight moves of 10 points. With Began, six rests and Ended the drag takes
    // 16 frames, starting with the next step().
    for (int i = 0; i < kDragMoves; ++i) {
        at.y += dy / kDragMoves;
        touches_.push_back({Phase::Moved, at});
    }
    for (int i = 0; i < kDragRest; ++i) {
        touches_.push_back({Phase::Wait, at});
    }
    touches_.push_back({Phase::Ended, at});
}

// --- buttons ---------------------------------------------------------------------------

bool GameAutoplayer::pressable(const KVButton* button) {
    return button && button->isActive() && button->isRunning() && button->isVisibleInTree();
}

bool GameAutoplayer::pressWhenSettled(KVButton* button, int delay) {
    const uint64_t serial = button ? button->getSerial() : 0;
    // A different button, or none (serial 0), starts the count anew, so frames spent on one button
    // never count for another.
    if (serial != awaited_) {
        awaited_ = serial;
        settled_ = 0;
    }
    if (!pressable(button)) {
        // The frames must be consecutive: a button that is hidden or disabled for one frame starts
        // over.
        settled_ = 0;
        return false;
    }
    if (++settled_ < delay) {
        return false;
    }
    // Cleared before the tap, so another call for the same button has to wait the full delay
    // again.
    awaited_ = 0;
    settled_ = 0;
    // The button is not used after this, as its action may remove it.
    tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    return true;
}

void GameAutoplayer::tap(engine::Vec2 point) {
    // Uses the same touch id as the drags. The two cannot overlap, because step() returns early
    // while drag events are queued.
    input().dispatchTouchBegan(0, point);
    input().dispatchTouchEnded(0, point);
}

} // namespace plinkzar
