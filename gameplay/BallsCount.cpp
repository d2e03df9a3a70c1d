/*
 * Keeps the number of balls and lays out icon and number as one centred pair. addLabel creates
 * both nodes and resets the count, so a count set earlier is lost; before it, refreshing and
 * setting the opacity skip the missing nodes. Later changes go through setCount, which stores the
 * number and lays the pair out again.
 */
#include "gameplay/BallsCount.h"

#include "gameplay/FieldLook.h"
#include "gameplay/NodeSize.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace plinkzar {

BallsCount::BallsCount(engine::Node& field, const FieldGeometry& geometry)
    : field_(field), geometry_(geometry) {}

void BallsCount::addLabel(float centreX) {
    const float H = geometry_.getFieldSize().height;
    count_ = kStartBalls;
    centreX_ = centreX;
    const engine::Vec2 position(centreX, H * 0.15f);
    label_ = engine::Label::createWithTTF("x1", kFieldFont, H * 0.03f);
    label_->setColor(engine::Color3B{164, 165, 166});
    label_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    label_->setPosition(position);
    field_.addChild(label_, 5);
    icon_ = engine::Sprite::create("circle_0.png");
    icon_->setColor(engine::Color3B::white());
    scaleToWidth(*icon_, H * 0.02f);
    icon_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon_->setPosition(position);
    field_.addChild(icon_, 5);
    refresh_ballscount_label(count_);
}

// Shows n without storing it; count_ stays as it was.
void BallsCount::refresh_ballscount_label(int n) {
    if (!label_ || !icon_) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i", n);
    label_->setString(text);
    // Half the width of icon, gap and number. With 12, 4 and 20 it is 18, so around a centre of
    // 200 the icon's left edge sits at 182 and the number's right edge at 218, as their anchors
    // are on those outer edges.
    const float half = (getOnScreenWidth(*icon_) + getOnScreenWidth(*label_) +
                        geometry_.getContainerSize().width * 0.01f) *
                       0.5f;
    icon_->setPositionX(centreX_ - half);
    label_->setPositionX(centreX_ + half);
}

void BallsCount::setOpacity(uint8_t opacity) {
    if (label_) {
        label_->setOpacity(opacity);
    }
    if (icon_) {
        icon_->setOpacity(opacity);
    }
}

void BallsCount::addOne() {
    setCount(count_ + 1);
}

void BallsCount::setCount(int n) {
    count_ = n;
    refresh_ballscount_label(count_);
}

} // namespace plinkzar
