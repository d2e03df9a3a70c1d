/*
 * Gives the screens their shared touch handling, layout frame and common parts. init() registers
 * the touch listener, and each part is built by its getter on the first call from the layer's size
 * at that moment. The size therefore has to be final before a getter is used, since a later resize
 * moves nothing already made. Entering and leaving the scene is traced only for layers that have
 * been given a name.
 */
#include "app/GameLayer.h"

#include "app/OverlayParts.h"
#include "toolkit/KVButton.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

namespace {

constexpr float kTitleFontSize = 0.03f; // × layer height
constexpr float kTitleX = 0.5f;         // × layer width
constexpr float kTitleY = 0.9525f;      // × layer height
constexpr float kTitleAnchorY = 0.55f;
constexpr float kBackButtonX = 0.05f;      // × layer width, plus half the picture
constexpr float kBackButtonY = 0.96f;      // × layer height
constexpr float kBackButtonWidth = 0.035f; // × container width
constexpr float kBackButtonTouchArea = 4.5f;

} // namespace

GameLayer* GameLayer::create() {
    return engine::createAndInit<GameLayer>();
}

bool GameLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    touchBlock_ = true;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The handlers are virtual and called through this, so an overlay's override takes effect
    // without registering a listener of its own.
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch* touch) { onTouchEnded(touch); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

engine::Size GameLayer::containerSizeFor(const engine::Size& layerSize) {
    const float w = layerSize.width;
    const float h = layerSize.height;
    // A 400 × 800 layer gives 400 × 708. At 600 × 800 the full width would need a height of 1062,
    // so the height decides instead and the container is 450 × 800.
    if (w * kContainerAspect > h) {
        return {h * kContainerNarrowAspect, h};
    }
    return {w, w * kContainerAspect};
}

bool GameLayer::onTouchBegan(engine::Touch*) {
    return touchBlock_;
}

engine::Sprite* GameLayer::getContainer() {
    if (!container_) {
        const engine::Size size = getContentSize();
        container_ = createRectangle(containerSizeFor(size), engine::Color3B::white(),
                                     {size.width * 0.5f, size.height * 0.5f});
        container_->setOpacity(0);
        addChild(container_, kContainerZOrder);
    }
    return container_;
}

engine::Vec2 GameLayer::containerPoint(float fx, float fy) {
    // Goes through the getter, so the first call also creates the container. In a 400 × 708
    // container (0.5, 0.5) gives (200, 354).
    const engine::Size size = getContainer()->getContentSize();
    return {fx * size.width, fy * size.height};
}

engine::Sprite* GameLayer::getBg() {
    if (!bg_) {
        const engine::Size size = getContentSize();
        bg_ = createRectangle(size, engine::Color3B::white(),
                              {size.width * 0.5f, size.height * 0.5f});
        addChild(bg_, kBgZOrder);
    }
    return bg_;
}

engine::Label* GameLayer::getTitleLabel() {
    if (!titleLabel_) {
        const engine::Size size = getContentSize();
        titleLabel_ =
            engine::Label::createWithTTF("TITLE X", kFontFile, size.height * kTitleFontSize);
        titleLabel_->setAnchorPoint({0.5f, kTitleAnchorY});
        titleLabel_->setPosition(size.width * kTitleX, size.height * kTitleY);
        titleLabel_->setColor(engine::Color3B::black());
        titleLabel_->setOpacity(255);
        addChild(titleLabel_, kTitleZOrder);
    }
    return titleLabel_;
}

KVButton* GameLayer::getBackButton() {
    if (!backButton_) {
        const engine::Size size = getContentSize();
        backButton_ = KVButton::createWithImage("buttons/back.png");
        // A failed load is not remembered: the next call tries again, and callers must be ready
        // for null.
        if (!backButton_) {
            return nullptr;
        }
        // Read before fitToWidth, as the position rests on the unscaled picture. On a 400 × 800
        // layer a picture 60 wide is centred at x = 20 + 30 = 50, y = 768, and is then fitted to a
        // width of 14.
        const float halfPicture = backButton_->getContentSize().width * 0.5f;
        backButton_->setPosition(size.width * kBackButtonX + halfPicture,
                                 size.height * kBackButtonY);
        backButton_->setTouchAreaScale(kBackButtonTouchArea);
        backButton_->fitToWidth(getContainer()->getContentSize().width * kBackButtonWidth);
        backButton_->setTraceName("back");
        addChild(backButton_, kBackButtonZOrder);
    }
    return backButton_;
}

void GameLayer::onEnter() {
    engine::Layer::onEnter();
    if (!traceName_.empty()) {
        engine::Trace::event("scene", {{"name", traceName_}, {"shown", true}});
    }
}

void GameLayer::onExit() {
    if (!traceName_.empty()) {
        // Traced before the base class leaves, the reverse of onEnter, so both events fall while
        // the layer is still entered.
        engine::Trace::event("scene", {{"name", traceName_}, {"shown", false}});
    }
    engine::Layer::onExit();
}

} // namespace plinkzar
