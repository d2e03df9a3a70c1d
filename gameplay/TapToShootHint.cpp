/*
 * Shows a pulsing text on the field and takes it away again; once dismissed, the label is left to
 * its own actions and this class no longer touches it.
 */
#include "gameplay/TapToShootHint.h"

#include "gameplay/FieldLook.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"

namespace plinkzar {

TapToShootHint::TapToShootHint(engine::Node& field, const FieldGeometry& geometry)
    : field_(field), geometry_(geometry) {}

void TapToShootHint::addHint() {
    const float W = geometry_.getFieldSize().width;
    const float H = geometry_.getFieldSize().height;
    label_ = engine::Label::createWithTTF("TAP TO SHOOT", kFieldFont, H * 0.035f);
    label_->setColor(engine::Color3B::white());
    label_->setOpacity(255);
    label_->setPosition(W * 0.5f,
                        geometry_.get_gameover_line_pos_y() + label_->getContentSize().height);
    field_.addChild(label_);
    label_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.5f, 50), engine::FadeTo::create(0.5f, 255),
        engine::DelayTime::create(0.1f))));
}

void TapToShootHint::dismiss() {
    if (!label_) {
        return;
    }
    // The endless pulse would go on setting the opacity against the fade-out, so it is stopped
    // first.
    label_->stopAllActions();
    label_->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.25f), engine::RemoveSelf::create()));
    // Cleared at once, because RemoveSelf takes the label away later; a second dismiss then
    // returns early.
    label_ = nullptr;
}

} // namespace plinkzar
