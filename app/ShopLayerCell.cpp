/*
 * Draws one grid cell from stored state: the setters only record the item and the two flags, and
 * nothing on screen changes until updateContent() runs. Its first run creates the sprites from the
 * cell's size and item, so both must be set by then; later runs only switch visibility and start
 * or stop the motion. That motion is two tagged actions on the skin sprite, the first launching
 * the second, and the tags are the only record that it is running.
 */
#include "app/ShopLayerCell.h"

#include "app/CoinsAmmountSprite.h"
#include "progress/Shop.h"
#include "toolkit/NodeFit.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace plinkzar {

namespace {

constexpr float kFrameWidth = 0.9f;   // × w
constexpr float kPriceHeight = 0.15f; // × h
constexpr float kPriceY = 0.265f;     // × h
constexpr float kSkinWidth = 0.2f;    // × w
// The motion of the selected skin: two moves in, then a loop of four, each
// eased in and out.
constexpr float kMoveInDuration = 0.2f;
// Four steps make a lap of 1.52 s.
constexpr float kCircleStepDuration = 0.38f;
constexpr float kMotionEaseRate = 0.9f;
// The circle's points as fractions of (w, h): in to its right-hand point
// through its lower right, then round it anticlockwise.
constexpr engine::Vec2 kMoveIn[] = {{0.65f, 0.2f}, {0.8f, 0.5f}};
// The last point is also where kMoveIn ends, so every lap begins where the sprite already stands
// and the loop closes without a jump.
constexpr engine::Vec2 kCircle[] = {{0.5f, 0.8f}, {0.2f, 0.5f}, {0.5f, 0.2f}, {0.8f, 0.5f}};
// Drawing order of the parts inside the cell.
constexpr int kFrameZ = 0;
constexpr int kLockedFrameZ = 1;
constexpr int kSelectedFrameZ = 2;
constexpr int kPriceZ = 3;
constexpr int kSkinZ = 4;

// Turns a fraction of the cell into a target in points: (0.8, 0.5) in a 90 × 90 cell is (72, 45).
engine::FiniteTimeAction* easedMove(float duration, float w, float h, engine::Vec2 fraction) {
    return engine::EaseInOut::create(
        engine::MoveTo::create(duration, engine::Vec2(fraction.x * w, fraction.y * h)),
        kMotionEaseRate);
}

engine::Sprite* centredFrame(const char* picture, float w, float h) {
    engine::Sprite* frame = engine::Sprite::create(picture);
    scaleToWidth(frame, w * kFrameWidth);
    frame->setPosition(w * 0.5f, h * 0.5f);
    return frame;
}

} // namespace

ShopLayerCell* ShopLayerCell::create() {
    return engine::createAndInit<ShopLayerCell>();
}

ShopLayerCell::~ShopLayerCell() = default;

void ShopLayerCell::setItem(ShopItem* item) {
    item_.reset(item);
}

void ShopLayerCell::setSelected(bool selected, bool, std::function<void()>) {
    selected_ = selected;
}

// The sprite is null until the first updateContent(), hence the guard. Both tags count because the
// move in and the loop are separate actions.
bool ShopLayerCell::isCircling() const {
    return skinImage_ &&
           (skinImage_->getActionByTag(kMoveInTag) || skinImage_->getActionByTag(kCircleTag));
}

void ShopLayerCell::makeParts(float w, float h) {
    frame_ = centredFrame("shop/frame_not_selected.png", w, h);
    addChild(frame_, kFrameZ);
    lockedFrame_ = centredFrame("shop/locked_frame.png", w, h);
    addChild(lockedFrame_, kLockedFrameZ);
    selectedFrame_ = centredFrame("shop/selected_frame.png", w, h);
    selectedFrame_->setColor(kSelectedColor);
    addChild(selectedFrame_, kSelectedFrameZ);

    priceTag_ = CoinsAmmountSprite::createWithHeight(h * kPriceHeight);
    // Without a tag the cell is still built, just with no price, so updateContent() tests the
    // pointer again.
    if (priceTag_) {
        priceTag_->setCoins(Shop::kItemPrice, false);
        priceTag_->getXSprite()->setColor(engine::Color3B::white());
        priceTag_->getCoinsLabel()->setColor(engine::Color3B::white());
        // A label, not a control: taps and drags belong to the grid.
        priceTag_->setActive(false);
        priceTag_->setPosition(w * 0.5f, h * kPriceY);
        addChild(priceTag_, kPriceZ);
    }

    // With no item set, both lookups below are asked about id -1.
    const SHOP_ITEM id = item_ ? item_->getId() : static_cast<SHOP_ITEM>(-1);
    skinImage_ = engine::Sprite::create(Shop::getItemImgPath(id));
    skinImage_->setColor(Shop::getItemColor(id));
    scaleToWidth(skinImage_, w * kSkinWidth);
    skinImage_->setPosition(w * 0.5f, h * 0.5f);
    addChild(skinImage_, kSkinZ);
}

// The callback captures the sprite, not the cell, and copies w and h, so a motion under way keeps
// the size it started with.
void ShopLayerCell::startCircling(float w, float h) {
    engine::Sprite* skin = skinImage_;
    engine::Action* moveIn = engine::Sequence::create(
        easedMove(kMoveInDuration, w, h, kMoveIn[0]), easedMove(kMoveInDuration, w, h, kMoveIn[1]),
        engine::CallFunc::create([skin, w, h] {
            std::vector<engine::FiniteTimeAction*> steps;
            for (engine::Vec2 point : kCircle) {
                steps.push_back(easedMove(kCircleStepDuration, w, h, point));
            }
            // An endless repeat has no finite duration to give a Sequence, so it cannot be a step
            // of the move in; the last step starts it as an action of its own.
            engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create(steps));
            loop->setTag(kCircleTag);
            skin->runAction(loop);
        }));
    moveIn->setTag(kMoveInTag);
    skin->runAction(moveIn);
}

void ShopLayerCell::updateContent() {
    KVCollectionViewCell::updateContent();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // frame_ doubles as the mark that the parts exist.
    if (!frame_) {
        makeParts(w, h);
    }

    if (purchased_ && selected_) {
        // Either tag running means the motion is under way: starting it
        // again would set a second loop against the first.
        if (!isCircling()) {
            startCircling(w, h);
        }
    } else {
        // Deselection can come in either phase, so both tags are stopped; ending the move in also
        // keeps its last step from starting the loop later. Stopping leaves the sprite where it
        // was, perhaps at (80, 50) in a 100 × 100 cell, so it is put back at (50, 50).
        skinImage_->stopActionByTag(kMoveInTag);
        skinImage_->stopActionByTag(kCircleTag);
        skinImage_->setPosition(w * 0.5f, h * 0.5f);
    }

    frame_->setVisible(true);
    lockedFrame_->setVisible(!purchased_);
    if (priceTag_) {
        priceTag_->setVisible(!purchased_);
    }
    selectedFrame_->setVisible(selected_);
    skinImage_->setVisible(purchased_);
}

} // namespace plinkzar
