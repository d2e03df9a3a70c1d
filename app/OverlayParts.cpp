/*
 * Builds the nodes and actions that overlays are put together from, and reads and flips the sound
 * setting. The builders return objects for the caller to add or run, while the two fades start
 * their action on the node at once. No state is kept here: the sound functions ask SoundDirector
 * on each call, so a picture is right only as of the last showSoundState.
 */
#include "app/OverlayParts.h"

#include "app/GameLayer.h"
#include "progress/SoundDirector.h"
#include "toolkit/KVButton.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace plinkzar {

namespace {

// One blink lasts 0.35 + 0.25 + 0.35 = 0.95 s. There is no wait at the top, so the badge starts to
// fade again as soon as it reaches kBadgeOpacity.
constexpr float kBadgeFade = 0.35f;
constexpr float kBadgeWait = 0.25f;

} // namespace

KVButton* addPictureButton(engine::Node* parent, const std::string& picture, const char* traceName,
                           const engine::Vec2& position, float width) {
    KVButton* button = KVButton::createWithImage(picture);
    // On failure parent gets no child, and the caller has to check for null before using the
    // button.
    if (!button) {
        return nullptr;
    }
    button->fitToWidth(width);
    button->setPosition(position);
    button->setTraceName(traceName);
    parent->addChild(button);
    return button;
}

engine::Sprite* createRectangle(const engine::Size& size, const engine::Color3B& color,
                                const engine::Vec2& position) {
    engine::Sprite* rectangle = engine::Sprite::create();
    rectangle->setTextureRect(engine::Rect(engine::Vec2(), size));
    rectangle->setColor(color);
    rectangle->setPosition(position);
    return rectangle;
}

engine::Action* createBadgeBlink() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kBadgeFade, 0), engine::DelayTime::create(kBadgeWait),
        engine::FadeTo::create(kBadgeFade, kBadgeOpacity)));
}

void fadeInFromZero(engine::Node* node, float duration) {
    if (node) {
        // Set in the call itself rather than by the action, so the node is not drawn at its old
        // opacity before the fade begins.
        node->setOpacity(0);
        node->runAction(engine::FadeTo::create(duration, 255));
    }
}

void fadeOut(engine::Node* node, float duration) {
    if (node) {
        node->runAction(engine::FadeTo::create(duration, 0));
    }
}

engine::Action* createDelayedCall(float delay, std::function<void()> callback) {
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::CallFunc::create([callback] {
                                        if (callback) {
                                            callback();
                                        }
                                    }));
}

engine::Label* createTextLabel(const std::string& text, float fontSize,
                               const engine::Color3B& color) {
    engine::Label* label = engine::Label::createWithTTF(text, GameLayer::kFontFile, fontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(color);
    return label;
}

engine::Label* makeButtonLabel(const std::string& text, float fontSize, float scale,
                               const engine::Color3B& color) {
    // A scale of 0 or less cannot be inverted and counts as 1. For example, fontSize 40 on a
    // picture drawn at 0.5 is rendered at 20 points with a label scale of 2; the picture's 0.5
    // cancels the 2, and 20 points reach the screen.
    const float s = scale > 0 ? scale : 1.0f;
    engine::Label* label = createTextLabel(text, fontSize * s, color);
    label->setScale(1.0f / s);
    return label;
}

std::string formatInt(const char* format, int value) {
    // Holds 31 characters and the closing zero; snprintf cuts off anything longer. format must
    // take exactly one int.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string soundButtonPicture() {
    return SoundDirector::is_sound_enabled() ? "menu/button_sound_on.png"
                                             : "menu/button_sound_off.png";
}

void showSoundState(KVButton* button) {
    button->getContentSprite()->setTexture(soundButtonPicture());
}

void toggleSound() {
    SoundDirector::setSound(!SoundDirector::is_sound_enabled());
}

} // namespace plinkzar
