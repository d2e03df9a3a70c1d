// The one button of the game: every tappable control of the menus, overlays,
// HUD and shop is a KVButton.
//
// A button is an invisible base sprite of a given size (opacity 0) holding a
// visible content sprite at its centre. Pressing shrinks the content sprite
// to the press scale (0.9); releasing inside the touch area restores it,
// plays the click sound "button_click_0" (when sound effects are on) and
// fires the action. The touch area is the button's bounding box times the
// touch-area scale, so a small icon can be easy to hit.
//
// Input: each button has its own one-touch listener that swallows what it
// claims, registered with scene-graph priority for the button, so the
// top-most button under a finger is asked first and a touch it claims
// reaches nothing else. A touch is claimed only when it is the first finger
// (id 0), the button is active, the touch hits the area and neither the
// button nor any ancestor is hidden. A button made inactive while a finger is
// down fires nothing on release either, so a screen that animates out cannot
// be tapped twice.
//
// Sizes are in points. Ownership: the factories return autoreleased buttons
// (the parent that adds one owns it); the content sprite is a child of the
// button and lives as long as it. The action may remove the button (or its
// whole screen): the button keeps itself alive until its handler returns.
//
// Each fired action is traced as `button {name}` when the button has a trace
// name, and the click as `sound {name}`.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>

namespace plinkzar {

class KVButton : public engine::Sprite {
public:
    /// Scale of the content sprite while pressed; its rest scale is 1.
    static constexpr float kPressScale = 0.9f;

    /// A button showing the picture at imagePath, as big as the picture.
    /// A missing picture is logged once by name and leaves an empty content
    /// sprite and a zero size. Null only when the base sprite fails.
    static KVButton* createWithImage(const std::string& imagePath);
    /// A button of the given size whose content sprite is a plain white
    /// rectangle of that size, for the caller to colour and fade.
    static KVButton* createWithSize(const engine::Size& size);

    /// Prefer the factories (subclasses construct and call setContentSize).
    /// Registers the button's touch listener and looks up the click sound.
    KVButton();
    ~KVButton() override;

    virtual bool getActive() const { return active_; }
    /// An inactive button claims no touch and fires nothing.
    virtual void setActive(bool active) { active_ = active; }
    bool isActive() const { return getActive(); }

    /// What the player sees; created empty (no texture) on first call.
    engine::Sprite* getContentSprite();

    /// Stores size and applies it (reloadContentSize).
    void setContentSize(const engine::Size& size) override;
    /// Gives the button and the content sprite the texture rectangle
    /// (0, 0, width, height) and centres the content sprite in the button.
    void reloadContentSize();

    /// Factors on the button's width and height for the hit test.
    void setTouchAreaScale(float scale);
    float getTouchAreaScaleX() const { return touchAreaScaleX_; }
    float getTouchAreaScaleY() const { return touchAreaScaleY_; }

    /// Replaces the action fired by a release inside the touch area.
    void setVoidTouchDownCallback(std::function<void()> action);
    /// The action (a copy; empty when none is set), for a screen that does
    /// what its button does without a touch.
    std::function<void()> getVoidTouchDownCallback() const { return action_; }

    /// Whether a point in world coordinates lies in the touch area (edges
    /// included). A button without a parent is never touched.
    bool isTouchingButton(const engine::Vec2& point) const;

    /// Scales the button (uniformly) to be width points wide. A button of
    /// zero size (its picture is missing) is instead given the size width ×
    /// width at scale 1, so that it keeps its place and touch area.
    void fitToWidth(float width);
    /// The same for a height.
    void fitToHeight(float height);

    /// The name traced when the action fires ("play", "pause" ...); empty
    /// (the default) traces nothing.
    void setTraceName(const std::string& name) { traceName_ = name; }
    const std::string& getTraceName() const { return traceName_; }

    /// The click sound's file, "MP3/button_click_0.mp3".
    const std::string& getClickSoundPath() const { return clickSoundPath_; }

    void onEnter() override;

protected:
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    /// Also the handler of a cancelled touch.
    virtual void onTouchEnded(engine::Touch* touch);

    /// Makes pictureSprite (may be empty) the content sprite, replacing an
    /// earlier one, and takes its size as the button's size.
    void setContentSpriteWithPicture(engine::Sprite* pictureSprite);

private:
    void playClickSound() const;
    /// A button of zero size becomes side × side at scale 1 (true).
    bool takeSquareIfEmpty(float side);

    engine::Sprite* contentSprite_ = nullptr;
    engine::Size size_;
    float touchAreaScaleX_ = 1.0f;
    float touchAreaScaleY_ = 1.0f;
    std::function<void()> action_;
    float pressScale_ = kPressScale;
    std::string clickSoundName_; // traced with each click
    std::string clickSoundPath_;
    bool active_ = true;
    std::string traceName_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

} // namespace plinkzar
