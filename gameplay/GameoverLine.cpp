/*
 * Shows and hides the danger line by running kept actions on one sprite. The action tag is the
 * sole record of whether it blinks, so do_gameover_line_effect can be called repeatedly and starts
 * or stops a blink only on a change. addLine must come first; without a sprite the effect calls do
 * nothing.
 */
#include "gameplay/GameoverLine.h"

#include "gameplay/FieldLook.h"
#include "gameplay/NodeSize.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

namespace {

constexpr int kLineBlinkTag = 1;

} // namespace

GameoverLine::GameoverLine(engine::Node& field, const FieldGeometry& geometry)
    : field_(field), geometry_(geometry) {}

void GameoverLine::addLine() {
    line_ = engine::Sprite::create("line_0.png");
    scaleToWidth(*line_, geometry_.getContainerSize().width);
    line_->setColor(kLineColor);
    line_->setPosition(geometry_.getFieldSize().width * 0.5f, getY());
    line_->setOpacity(0);
    field_.addChild(line_, 4);
    // The results are dropped: these calls fill slowBlink_ and fastBlink_ ahead of the first
    // danger.
    blink(false);
    blink(true);
    fadeOut_.reset(engine::FadeOut::create(0.1f));
}

engine::Action* GameoverLine::blink(bool fast) {
    // Each of the two blinks is made once (with the line) and run again.
    engine::RefPtr<engine::Action>& blink = fast ? fastBlink_ : slowBlink_;
    // An action that has a target is still in use and cannot be run a second time, so a new one
    // replaces it. A slow cycle lasts 0.5 + 0.2 + 0.5 = 1.2 s, a fast one 0.51 s.
    if (!blink || blink->getTarget()) {
        blink.reset(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(fast ? 0.035f : 0.5f, 170),
                                     engine::DelayTime::create(fast ? 0.125f : 0.2f),
                                     engine::FadeTo::create(fast ? 0.35f : 0.5f, 0))));
        blink->setTag(kLineBlinkTag);
    }
    return blink.get();
}

bool GameoverLine::isBlinking() const {
    return line_ && line_->getActionByTag(kLineBlinkTag);
}

void GameoverLine::do_gameover_line_effect(bool danger, int type, bool roundOver) {
    if ((roundOver && type < 3) || !line_) {
        return;
    }
    if (danger) {
        // A running blink stays, whatever its type: the slow one must be stopped before the fast
        // one can start.
        if (!line_->getActionByTag(kLineBlinkTag)) {
            line_->runAction(blink(type == 3));
        }
        line_->setColor(kLineColor);
    } else if (line_->getActionByTag(kLineBlinkTag)) {
        line_->stopActionByTag(kLineBlinkTag);
        if (!fadeOut_ || fadeOut_->getTarget()) {
            fadeOut_.reset(engine::FadeOut::create(0.1f));
        }
        line_->runAction(fadeOut_.get());
        line_->setOpacity(0);
    }
}

void GameoverLine::stop() {
    if (line_) {
        line_->stopAllActions();
    }
}

void GameoverLine::reset() {
    if (line_) {
        line_->setColor(kLineColor);
        line_->setOpacity(0);
    }
}

} // namespace plinkzar
