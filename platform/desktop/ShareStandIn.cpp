/*
 * Shows a picture and its text on a full-screen cover and reports when the player closes it or its
 * scene is lost. present() clears any earlier share, raises the cover and fills it. The input
 * handlers only set a flag, which update() acts on later, so a tap does not tear the cover down
 * inside its own listener. dismiss() resets the shared state without calling back.
 */
#include "platform/desktop/ShareStandIn.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <utility>

namespace plinkzar::platform::desktop {

namespace {
constexpr engine::Color3B kGold{252, 178, 0};
constexpr engine::Color3B kGrey{150, 150, 150};
constexpr engine::Color4B kFrame{49, 50, 51, 255};
} // namespace

ShareStandIn::ShareStandIn(std::string fontFile)
    : cover_("share_standin", std::move(fontFile), kZOrder) {
    cover_.setIgnoresInputSwitch(true);
}

ShareStandIn::~ShareStandIn() {
    dismiss();
}

bool ShareStandIn::present(const std::string& imagePath, const std::string& text,
                           std::function<void()> onClosed) {
    dismiss();
    // A tap anywhere or the back key closes the sheet, as on the phone.
    if (!cover_.show([this](engine::Touch*) { closeRequested_ = true; },
                     [this] { closeRequested_ = true; })) {
        return false;
    }
    // Stored only once the cover is up, so after a failed present() the callback is neither kept
    // nor run.
    onClosed_ = std::move(onClosed);
    build(imagePath, text);
    return true;
}

void ShareStandIn::build(const std::string& imagePath, const std::string& text) {
    const float w = cover_.getSize().width;
    const float h = cover_.getSize().height;
    const float unit = cover_.getUnit();
    engine::LayerColor* cover = cover_.getLayer();

    cover_.addLabel("SHARE", 0.08f * unit, {0.5f * w, 0.9f * h})->setColor(kGold);
    cover_.addLabel("a stand-in for the phone's share sheet", 0.04f * unit, {0.5f * w, 0.855f * h})
        ->setColor(kGrey);

    // The picture in a thin frame, as large as the screen leaves room for.
    const float side = std::min(0.8f * w, 0.5f * h);
    const engine::Vec2 centre{0.5f * w, 0.56f * h};
    const float border = std::max(2.0f, 0.006f * unit);
    engine::LayerColor* frame =
        engine::LayerColor::create(kFrame, side + 2 * border, side + 2 * border);
    frame->setPosition(centre.x - 0.5f * side - border, centre.y - 0.5f * side - border);
    cover->addChild(frame);
    engine::Texture2D* texture = engine::Texture2D::createWithImageFile(imagePath, 1.0f);
    if (texture != nullptr) {
        picture_ = engine::Sprite::createWithTexture(texture);
        const engine::Size size = picture_->getContentSize();
        // The smaller ratio fits the whole picture into the square and keeps its shape: with side
        // 576, a 1080 by 1920 picture gets min(0.533, 0.3) = 0.3 and shows as 324 by 576. The
        // floor of 1 avoids a division by zero.
        picture_->setScale(
            std::min(side / std::max(1.0f, size.width), side / std::max(1.0f, size.height)));
        picture_->setPosition(centre.x, centre.y);
        cover->addChild(picture_);
    } else {
        engine::Label* note =
            cover_.addLabel("The picture could not be read", 0.045f * unit, centre);
        note->setColor(kGrey);
        note->setMaxLineWidth(0.9f * side);
    }

    engine::Label* words = cover_.addLabel(text, 0.042f * unit, {0.5f * w, 0.235f * h});
    words->setMaxLineWidth(0.84f * w);
    cover_.addLabel("Tap to close", 0.04f * unit, {0.5f * w, 0.07f * h})->setColor(kGrey);
}

void ShareStandIn::dismiss() {
    // The cover owns the picture, so this pointer must not outlive it.
    picture_ = nullptr;
    closeRequested_ = false;
    onClosed_ = nullptr;
    cover_.remove();
}

void ShareStandIn::update(float /*dt*/) {
    if (!cover_.isShown() || !(closeRequested_ || cover_.lostItsScene())) {
        return;
    }
    // Taken out first because dismiss() clears onClosed_. Running it last, with the state already
    // reset, lets the callback start another share without this one wiping it.
    std::function<void()> closed = std::move(onClosed_);
    dismiss();
    if (closed) {
        closed();
    }
}

} // namespace plinkzar::platform::desktop
