/*
 * Covers the screen with two layers of one colour and uncovers it through a single action sequence
 * on the background, started by init. Touches are claimed throughout, whatever the sequence has
 * reached.
 */
#include "app/LoadingLayer.h"

#include "app/OverlayParts.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace plinkzar {

LoadingLayer* LoadingLayer::create() {
    return engine::createAndInit<LoadingLayer>();
}

bool LoadingLayer::init() {
    if (!GameLayer::init()) {
        return false;
    }
    setTraceName("loading");
    const engine::Size size = getContentSize();

    cover_ = createRectangle(size, kDarkBackgroundColor, {size.width * 0.5f, size.height * 0.5f});
    addChild(cover_, 0);

    engine::Sprite* bg = getBg();
    bg->setLocalZOrder(kBgZOrder);
    bg->setColor(kDarkBackgroundColor);
    bg->setOpacity(0);
    // hide_all has to stand between the two fades: earlier, the menu would show through the
    // half-transparent background; later, the cover would still hide it during the fade-out.
    bg->runAction(engine::Sequence::create(engine::DelayTime::create(kWaitDuration),
                                           engine::FadeTo::create(kFadeInDuration, 255),
                                           engine::CallFunc::create([this] { hide_all(); }),
                                           engine::FadeTo::create(kFadeOutDuration, 0)));
    return true;
}

bool LoadingLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void LoadingLayer::hide_all() {
    cover_->setVisible(false);
}

} // namespace plinkzar
