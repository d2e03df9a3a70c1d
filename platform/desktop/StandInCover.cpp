/*
 * Puts an input-blocking layer over the running scene and takes it away again, whichever of the
 * two goes first. show() creates the layer and ties a touch and a key listener to it, passing
 * finished touches and the released back key to the caller's functions. The layer reference is the
 * only record of being shown: isShown(), lostItsScene(), addLabel() and remove() all go by it.
 * Labels can therefore be added only after show() has succeeded.
 */
#include "platform/desktop/StandInCover.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace plinkzar::platform::desktop {

namespace {
constexpr engine::Color4B kCover{15, 15, 15, 240};
} // namespace

StandInCover::StandInCover(std::string traceName, std::string fontFile, int zOrder)
    : traceName_(std::move(traceName)), fontFile_(std::move(fontFile)), zOrder_(zOrder) {}

StandInCover::~StandInCover() {
    remove();
}

bool StandInCover::show(std::function<void(engine::Touch*)> onTouchEnded,
                        std::function<void()> onBack) {
    remove();
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    // The size is taken once per show(); getSize() and getUnit() keep answering from it until the
    // next one.
    size_ = director.getVisibleSize();
    layer_.reset(engine::LayerColor::create(kCover, size_.width, size_.height));
    scene->addChild(layer_.get(), zOrder_);

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setIgnoresInputSwitch(ignoresInputSwitch_);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onTouchEnded = std::move(onTouchEnded);
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer_.get());

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->setSwallowKeys(true);
    keys->setIgnoresInputSwitch(ignoresInputSwitch_);
    keys->onKeyPressed = [](int) {};
    // The back key acts on release, not on press. onBack is tested because calling an empty
    // std::function throws.
    keys->onKeyReleased = [onBack = std::move(onBack)](int key) {
        if (key == engine::EventListenerKeyboard::kKeyBack && onBack) {
            onBack();
        }
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer_.get());
    engine::Trace::event("scene", {{"name", traceName_}, {"shown", true}});
    return true;
}

void StandInCover::remove() {
    if (!layer_) {
        return;
    }
    // The local reference keeps the layer alive to the end of this function while layer_ is
    // already empty, so a nested remove() returns at once and the removal is traced once.
    engine::RefPtr<engine::LayerColor> layer = std::move(layer_);
    layer_.reset();
    if (layer->getParent() != nullptr) {
        layer->removeFromParent();
    } else {
        layer->cleanup(); // its scene went away first: drop its listener
    }
    engine::Trace::event("scene", {{"name", traceName_}, {"shown", false}});
}

bool StandInCover::lostItsScene() const {
    return layer_ && (!layer_->isRunning() || layer_->getParent() == nullptr);
}

float StandInCover::getUnit() const {
    // A wide window is limited by its height: 1920 by 1080 gives min(1920, 610.2) = 610.2, while
    // 720 by 1280 gives min(720, 723.2) = 720.
    return std::min(size_.width, size_.height / 1.77f);
}

engine::Label* StandInCover::addLabel(const std::string& text, float fontSize,
                                      engine::Vec2 position, engine::Vec2 anchor) {
    if (!layer_) {
        return nullptr;
    }
    engine::Label* label = engine::Label::createWithTTF(text, fontFile_, fontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(position.x, position.y);
    layer_->addChild(label);
    return label;
}

} // namespace plinkzar::platform::desktop
