/*
 * Shows the ball skins in a scrolling grid between two lines, with a video button above them, and
 * handles taps on both. init takes the list of ids and places the lines first, because the button
 * and the grid are positioned from them. The grid then asks this layer, as its delegate, for
 * counts, sizes and cells, and reports taps to didSelectCell, which closes the shop, selects a
 * skin or buys one. Ownership and the stored selection live in ShopManager; the cells carry a copy
 * for display, which has to be updated along with it.
 */
#include "app/ShopLayer.h"

#include "app/Game.h"
#include "app/OverlayParts.h"
#include "app/ShopLayerCell.h"
#include "app/SkinPurchase.h"
#include "platform/AdManager.h"
#include "platform/Analytics.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"
#include "toolkit/KVButton.h"
#include "toolkit/KVCollectionView.h"
#include "toolkit/NodeFit.h"

#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

namespace {

constexpr float kTitleY = 0.96f;         // × H
constexpr float kGridWidth = 0.825f;     // × C
constexpr float kLineOverhang = 1.05f;   // × the grid's width
constexpr float kUpperLineY = 0.8f;      // × H
constexpr float kLowerLineY = 0.115f;    // × H
constexpr float kVideoAboveLine = 0.75f; // × the button's height
constexpr float kVideoLabelFont = 0.48f; // × the picture's height
constexpr float kVideoLabelX = 0.665f;   // × the picture's width
// The band behind the grid: the palette's lighter grey, faintly over the
// background.
constexpr engine::Color3B kGridColor{49, 50, 51};
constexpr unsigned char kGridOpacity = 100;
constexpr float kGapBeforeGrid = 0.1f; // × the cell's height
constexpr int kCellsPerRow = 3;

// getContentSize leaves the node's scale out, so it is multiplied in here. The scale of its
// parents is not included.
float scaledHeight(const engine::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

} // namespace

ShopLayer* ShopLayer::create() {
    return engine::createAndInit<ShopLayer>();
}

ShopLayer::~ShopLayer() {
    // The grid was given this layer as its delegate. Clearing it keeps a grid that is still
    // retained elsewhere from calling into a destroyed layer. The pointer is null if init did not
    // get as far as making the grid.
    if (collectionView_) {
        collectionView_->setCollectionViewDelegate(nullptr);
    }
}

bool ShopLayer::init() {
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("shop");
    // A cell's index is a position in this list, so it must be filled before makeCollectionView
    // loads the grid. It is not read again later.
    ids_ = ShopManager::getInstance()->get_items(SHOP_ITEMS_CATEGORY_BALLS, -1);
    const engine::Size size = getContentSize();
    const float gridWidth = getContainer()->getContentSize().width * kGridWidth;

    engine::Sprite* bg = getBg();
    bg->setColor(kDarkBackgroundColor);
    bg->setOpacity(255);
    // The layer may have no back button; didSelectCell allows for that as well.
    if (KVButton* back = getBackButton()) {
        back->getContentSprite()->setColor(engine::Color3B::white());
    }
    engine::Label* title = getTitleLabel();
    title->setString("SHOP");
    title->setColor(engine::Color3B::white());
    title->setPosition(size.width * 0.5f, size.height * kTitleY);

    // Both lines must exist before the next two calls, which read their positions and scaled
    // heights.
    upperLine_ = addLine(size.height * kUpperLineY, gridWidth * kLineOverhang);
    lowerLine_ = addLine(size.height * kLowerLineY, gridWidth * kLineOverhang);
    makeVideoButton(gridWidth * kLineOverhang);
    makeCollectionView(gridWidth);
    return true;
}

engine::Sprite* ShopLayer::addLine(float y, float width) {
    engine::Sprite* line = engine::Sprite::create("shop/scroll_line.png");
    // Sets the scale that scaledHeight later reads to find the line's edges.
    scaleToWidth(line, width);
    line->setColor(kLineColor);
    line->setPosition(getContentSize().width * 0.5f, y);
    addChild(line, kLineZOrder);
    return line;
}

void ShopLayer::makeVideoButton(float width) {
    videoButton_ = KVButton::createWithImage(kVideoPicture);
    // Without a button the shop still opens: videoButton_ and videoRewardLabel_ stay null, and
    // showVideoAvailable checks each of them.
    if (!videoButton_) {
        return;
    }
    videoButton_->fitToWidth(width);
    videoButton_->setTraceName("shop_video");
    // Starts from the upper line's top edge and goes up by 0.75 of the button's drawn height: a
    // button 80 points high is positioned 60 points above that edge. fitToWidth has to run first,
    // since it settles the scale used here.
    const float y = upperLine_->getPositionY() + scaledHeight(upperLine_) * 0.5f +
                    kVideoAboveLine * scaledHeight(videoButton_);
    videoButton_->setPosition(getContentSize().width * 0.5f, y);
    videoButton_->setVoidTouchDownCallback([this] { didSelect_video(); });
    addChild(videoButton_);

    engine::Sprite* picture = videoButton_->getContentSprite();
    const engine::Size pictureSize = picture->getContentSize();
    // The label becomes a child of the picture, so its font size and position are in the picture's
    // unscaled points. The button's scale is passed on so that the text is rendered at its size on
    // screen.
    videoRewardLabel_ =
        makeButtonLabel(formatInt("+%i", kVideoReward), pictureSize.height * kVideoLabelFont,
                        videoButton_->getScale(), engine::Color3B::white());
    videoRewardLabel_->setPosition(pictureSize.width * kVideoLabelX, pictureSize.height * 0.5f);
    picture->addChild(videoRewardLabel_);
    // Comes last because it recolours the label and swaps the picture made above.
    refresh_video_reward_button();
}

void ShopLayer::makeCollectionView(float width) {
    // The band between the lines: from the upper line's lower edge down to
    // the lower line's upper edge, a point more on either side.
    const float upperEdge = upperLine_->getPositionY() - scaledHeight(upperLine_) * 0.5f;
    const float lowerEdge = lowerLine_->getPositionY() + scaledHeight(lowerLine_) * 0.5f;
    const float height = upperEdge - lowerEdge + 2;
    collectionView_ = KVCollectionView::createWithSize(engine::Size(width, height));
    if (!collectionView_) {
        return;
    }
    collectionView_->setAnchorPoint({0.5f, 0.5f});
    collectionView_->setPosition(getContentSize().width * 0.5f, lowerEdge + height * 0.5f);
    collectionView_->setOpacity(kGridOpacity);
    collectionView_->setColor(kGridColor);
    // Set before reloadData, so that the reload finds this layer to ask for its counts, sizes and
    // cells.
    collectionView_->setCollectionViewDelegate(this);
    collectionView_->setScaleCellonTouch(true);
    addChild(collectionView_, kGridZOrder);
    collectionView_->scrollToTop();
    collectionView_->reloadData();
}

// --- the video button ----------------------------------------------------------------

void ShopLayer::showVideoAvailable(bool available) {
    if (videoRewardLabel_) {
        videoRewardLabel_->setColor(available ? engine::Color3B::white() : kDisabledLabelColor);
    }
    if (videoButton_) {
        // Picture, label colour and active state change together here, so the button cannot look
        // available while it ignores taps, or the other way round.
        videoButton_->getContentSprite()->setTexture(available ? kVideoPicture
                                                               : kVideoDisabledPicture);
        videoButton_->setActive(available);
    }
}

void ShopLayer::refresh_video_reward_button() {
    showVideoAvailable(platform::AdManager::getInstance()->is_available_VideoAd());
}

void ShopLayer::didSelect_video() {
    // The callback may remove the shop from the scene. This reference keeps the layer alive until
    // showVideoAvailable below has used its members.
    engine::RefPtr<ShopLayer> keepAlive(this);
    if (video_reward_callback_) {
        // Calls a copy, so the callback may replace or clear video_reward_callback_ while it is
        // running.
        std::function<void()> call = video_reward_callback_;
        call();
    }
    // One tap uses the button up, even with no callback set; it stays disabled until
    // refresh_video_reward_button finds a video available again.
    showVideoAvailable(false);
}

// --- the grid's questions --------------------------------------------------------------

std::vector<SHOP_ITEM> ShopLayer::get_items(SHOP_ITEMS_CATEGORY) const {
    // The category passed in plays no part: this shop deals in balls only.
    return ShopManager::getInstance()->get_items(SHOP_ITEMS_CATEGORY_BALLS, -1);
}

int ShopLayer::getNumberOfSections(KVCollectionView*) {
    return 1;
}

int ShopLayer::getNumberOfItems(KVCollectionView*, int) {
    return static_cast<int>(ids_.size());
}

engine::Size ShopLayer::getCellSize(KVCollectionView* view) {
    // Three square cells fill the width exactly: a grid 330 points wide gets cells of 110 by 110.
    const float side = view->getContentSize().width / kCellsPerRow;
    return engine::Size(side, side);
}

float ShopLayer::getSeperatorBefore(KVCollectionView* view, int) {
    // A tenth of a cell, so 11 points above the first row for cells of 110.
    return getCellSize(view).height * kGapBeforeGrid;
}

float ShopLayer::getSeperatorAfter(KVCollectionView*, int) {
    return 0;
}

KVCollectionViewCell* ShopLayer::getCellItem(KVCollectionView* view, int section, int index) {
    // The grid may hand back a cell used before. With none to reuse, or one of another type, the
    // cast gives null and a new cell is made and added.
    auto* cell = dynamic_cast<ShopLayerCell*>(view->dequeCellItem(section, index));
    if (!cell) {
        cell = ShopLayerCell::create();
        view->addCell(cell);
    }
    // The grid still gets a cell for an index outside the list, but no skin is looked up for it.
    if (index < 0 || index >= static_cast<int>(ids_.size())) {
        return cell;
    }
    std::shared_ptr<ShopManager> shop = ShopManager::getInstance();
    const SHOP_ITEM id = ids_[static_cast<size_t>(index)];
    // Item, selection and ownership are all set on each call, because a reused cell still carries
    // those of the skin it showed before.
    cell->setItem(shop->get_item(id));
    cell->setSelected(id == shop->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS));
    cell->setIsPurchased(shop->is_item_purchased(id));
    return cell;
}

// Searches only the cells the grid holds at the moment, so null can also mean that the skin has no
// cell right now.
ShopLayerCell* ShopLayer::getCellOf(SHOP_ITEM id) const {
    if (!collectionView_) {
        return nullptr;
    }
    for (KVCollectionViewCell* c : collectionView_->getCells()) {
        auto* cell = dynamic_cast<ShopLayerCell*>(c);
        if (cell && cell->getItem() && cell->getItem()->getId() == id) {
            return cell;
        }
    }
    return nullptr;
}

// --- a tap on a skin ---------------------------------------------------------------------

void ShopLayer::unselectOthers(ShopLayerCell* keep) {
    // Only existing cells need the change: getCellItem takes the selection from ShopManager
    // whenever it fills a cell.
    for (KVCollectionViewCell* c : collectionView_->getCells()) {
        auto* cell = dynamic_cast<ShopLayerCell*>(c);
        if (cell && cell != keep && cell->isSelected()) {
            cell->setSelected(false);
            cell->updateContent();
        }
    }
}

// Expects a cell with an item, which didSelectCell has checked. The old mark is cleared before the
// new one is set, so no two cells in the grid stay marked as selected.
void ShopLayer::select(ShopLayerCell* cell) {
    const SHOP_ITEM id = cell->getItem()->getId();
    unselectOthers(cell);
    ShopManager::getInstance()->set_item_selected(id);
    cell->setSelected(true);
    cell->updateContent();
    SoundDirector::playSound(SOUND_SEL_SKIN);
    engine::Trace::event("shop_select", {{"id", static_cast<int>(id)}});
}

void ShopLayer::buy(ShopLayerCell* cell) {
    const SHOP_ITEM id = cell->getItem()->getId();
    // A refusal leaves the cells as they were: the earlier skin stays marked, and only a sound and
    // a trace event tell of the attempt.
    if (!SkinPurchase::buy(id)) {
        SoundDirector::playSound(SOUND_SEL_SKIN_NEG);
        engine::Trace::event("shop_refused", {{"id", static_cast<int>(id)}});
        return;
    }
    // From here on the purchase has gone through. The new skin is shown as both owned and
    // selected, so the mark is first taken off the earlier one.
    unselectOthers(cell);
    cell->setIsPurchased(true);
    cell->setSelected(true);
    cell->updateContent();
    SoundDirector::playSound(SOUND_UNLOCK_SKIN);
    // Counted after the purchase, so the new skin is included, and over all categories rather than
    // just the balls in the grid.
    const int owned = static_cast<int>(
        ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size());
    platform::Analytics::logEvent("BALLS_PURCHASED", "COUNT", formatInt("%i", owned), 0);
    // Read after the purchase, so that the event reports what is left and not what the player had
    // before.
    const int coinsLeft = KVUserDefault::getInstance()->getIntegerForKey(Game::kCoinsKey, 0);
    engine::Trace::event("shop_purchase",
                         {{"id", static_cast<int>(id)}, {"coins_left", coinsLeft}});
    // A purchase is traced as a selection too, so shop_select events cover both bought and merely
    // chosen skins.
    engine::Trace::event("shop_select", {{"id", static_cast<int>(id)}});
}

// Sorts a tap into three cases: the selected skin closes the shop, another owned skin is selected,
// and one not owned is bought. Cells without an item are ignored.
void ShopLayer::didSelectCell(KVCollectionView*, KVCollectionViewCell* tapped) {
    auto* cell = dynamic_cast<ShopLayerCell*>(tapped);
    if (!cell || !cell->getItem()) {
        return;
    }
    // Closing the shop removes it from the scene while this runs.
    engine::RefPtr<ShopLayer> keepAlive(this);
    const SHOP_ITEM id = cell->getItem()->getId();
    // Ownership is asked of ShopManager, not read from the cell, so the choice between selecting
    // and buying does not rest on what the cell displays.
    const bool owned = ShopManager::getInstance()->is_item_purchased(id);
    if (owned && cell->isSelected()) {
        SoundDirector::playSound(SOUND_SEL_SKIN);
        // Closes the shop exactly as the back button does.
        KVButton* back = getBackButton();
        // close is a local copy of the back button's callback, so it outlives the button if
        // closing destroys it. With no button or no callback bound, it is empty and the tap only
        // plays the sound.
        if (std::function<void()> close = back ? back->getVoidTouchDownCallback() : nullptr) {
            close();
        }
    } else if (owned) {
        select(cell);
    } else {
        buy(cell);
    }
}

} // namespace plinkzar
