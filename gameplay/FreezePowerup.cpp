#include "gameplay/FreezePowerup.h"

#include "gameplay/NodeSize.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace plinkzar {

using namespace engine;

namespace {

constexpr int kFreezeActionTag = 100;
// Under the tiles and pickups (z-order 0), over the play area.
constexpr int kOverlayZ = -1;
constexpr float kFreezeBlinkHalf = 0.41666666f;
constexpr const char* kOverlayPicture = "powerups/freeze.png";

} // namespace

FreezePowerup::FreezePowerup(Node& field, const FieldGeometry& geometry)
    : field_(field), geometry_(geometry) {
    // The overlay's picture is the size of the field: decoded with the
    // field instead of in the frame of the first freeze, which it would
    // stretch by several frames. Only a renderer makes textures the cache
    // keeps; without one every use decodes anew anyway.
    Director& director = Director::getInstance();
    if (director.getRenderer()) {
        director.getTextureCache().addImage(kOverlayPicture);
    }
}

void FreezePowerup::do_powerup_freeze() {
    freezeTime_ = freezeTime_ <= 0 ? kFreezeSeconds : freezeTime_ + kFreezeSeconds;
    const float W = geometry_.getFieldSize().width;
    const float H = geometry_.getFieldSize().height;
    if (!overlay_) {
        overlay_ = Sprite::create(kOverlayPicture);
        scaleToWidth(*overlay_, geometry_.getContainerSize().width);
        overlay_->setAnchorPoint(Vec2(0.5f, 1.0f));
        overlay_->setPosition(Vec2(W * 0.5f, H - H * 0.08f));
        overlay_->setOpacity(0);
        field_.addChild(overlay_, kOverlayZ);
    }
    overlay_->stopActionByTag(kFreezeActionTag);
    overlay_->setVisible(true);
    // Full for most of the freeze, then three slow blinks and a fade that
    // end with it.
    const float hold = std::max(0.0f, freezeTime_ - 0.1f - 2.5f - 0.3f);
    Action* show =
        Sequence::create(FadeTo::create(0.1f, 255), DelayTime::create(hold),
                         Repeat::create(Sequence::create(FadeTo::create(kFreezeBlinkHalf, 150),
                                                         FadeTo::create(kFreezeBlinkHalf, 255)),
                                        3),
                         FadeTo::create(0.3f, 0), Hide::create());
    show->setTag(kFreezeActionTag);
    overlay_->runAction(show);
}

} // namespace plinkzar
