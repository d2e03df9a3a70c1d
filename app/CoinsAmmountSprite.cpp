/*
 * Lays out a number and a coin picture side by side on a button whose width follows the number.
 * The getters build each part on first use and size it from the widget's height, so the height has
 * to be set before a getter runs; createWithHeight sees to that. setCoins then measures the parts,
 * resizes the widget and places them.
 */
#include "app/CoinsAmmountSprite.h"

#include "app/GameLayer.h"
#include "toolkit/NodeFit.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace plinkzar {

namespace {

constexpr int kPartsZOrder = 2;
constexpr float kLabelFontSize = 1.1f; // × h
constexpr float kCoinAnchorY = 0.515f;
constexpr float kXSignHeight = 0.4f; // × h
constexpr float kGap = 0.25f;        // × h, between the number and the coin

} // namespace

CoinsAmmountSprite* CoinsAmmountSprite::createWithHeight(float h) {
    auto* counter = new CoinsAmmountSprite();
    // The counter joins the autorelease pool only further down, so a failed init has to delete it
    // by hand.
    if (!counter->init()) {
        delete counter;
        return nullptr;
    }
    counter->setContentSize(engine::Size(h, h));
    counter->setOpacity(0);
    counter->getContentSprite()->setOpacity(0);
    counter->autorelease();
    return counter;
}

engine::Label* CoinsAmmountSprite::getCoinsLabel() {
    if (!coinsLabel_) {
        // The font size is taken from the height at this moment; a later change of height would
        // not reach a label already made.
        coinsLabel_ = engine::Label::createWithTTF("0", GameLayer::kFontFile,
                                                   getCoinHeight() * kLabelFontSize);
        coinsLabel_->setAnchorPoint({0, 0.5f});
        coinsLabel_->setColor(engine::Color3B::white());
        getContentSprite()->addChild(coinsLabel_, kPartsZOrder);
    }
    return coinsLabel_;
}

engine::Sprite* CoinsAmmountSprite::getCoinSprite() {
    if (!coinSprite_) {
        coinSprite_ = engine::Sprite::create(kCoinPicture);
        scaleToHeight(coinSprite_, getCoinHeight());
        coinSprite_->setAnchorPoint({1, kCoinAnchorY});
        coinSprite_->setColor(kGold);
        getContentSprite()->addChild(coinSprite_, kPartsZOrder);
    }
    return coinSprite_;
}

engine::Sprite* CoinsAmmountSprite::getXSprite() {
    if (!xSprite_) {
        xSprite_ = engine::Sprite::create(kXSignPicture);
        scaleToHeight(xSprite_, getCoinHeight() * kXSignHeight);
        xSprite_->setAnchorPoint({0.5f, 0.5f});
        xSprite_->setColor(engine::Color3B::black());
        getContentSprite()->addChild(xSprite_, kPartsZOrder);
    }
    return xSprite_;
}

void CoinsAmmountSprite::setCoins(int coins, bool) {
    const float h = getCoinHeight();
    engine::Label* label = getCoinsLabel();
    engine::Sprite* coin = getCoinSprite();
    label->setString(std::to_string(coins));
    const float labelWidth = label->getContentSize().width * label->getScaleX();
    const float coinWidth = coin->getContentSize().width * coin->getScaleX();
    // With h = 40, a label 60 wide and a coin 40 wide, b is 60 + 40 + 10 = 110. The label covers 0
    // to 60 and the coin, anchored by its right edge, 70 to 110.
    const float b = labelWidth + coinWidth + kGap * h;
    setContentSize(engine::Size(b, h)); // also re-centres and sizes the content sprite
    // Creates the sign if need be and hides it again on each call, so an owner that wants it
    // visible shows it after setCoins.
    getXSprite()->setVisible(false);
    label->setPosition(0, h * 0.5f);
    coin->setPosition(b, h * 0.5f);
}

} // namespace plinkzar
