// Building blocks the overlays share: a picture button placed and sized in
// one call, the blinking shop badge, the fades that bring a screen in and
// take it out, the game's text labels, and the one sound switch behind the
// sound buttons of the menu and the pause overlay.
//
// Sizes and positions are in points, in the coordinates of the parent the
// part is added to. Every part is autoreleased and owned by that parent.
#pragma once

#include "engine/core/Types.h"

#include <functional>
#include <string>

namespace engine {
class Action;
class Label;
class Node;
class Sprite;
} // namespace engine

namespace plinkzar {

class KVButton;

/// The dark grey of the menu, tutorial and loading backgrounds.
constexpr engine::Color3B kDarkBackgroundColor{15, 15, 15};
/// The best score's gold on the pause overlay.
constexpr engine::Color3B kBestScoreColor{245, 173, 42};
/// Opacity of the dimming backgrounds (pause, game over).
constexpr unsigned char kDimmedOpacity = 232;
/// Opacity the shop badge blinks up to.
constexpr unsigned char kBadgeOpacity = 200;

/// A button of picture, width points wide, at position in parent, traced
/// as traceName; added at z-order 0. Null only if the button cannot be made.
KVButton* addPictureButton(engine::Node* parent, const std::string& picture, const char* traceName,
                           const engine::Vec2& position, float width);

/// A plain rectangle (an untextured sprite) of size and colour, opaque,
/// centred at position.
engine::Sprite* createRectangle(const engine::Size& size, const engine::Color3B& color,
                                const engine::Vec2& position);

/// The shop badge's blink, for ever: fade to 0 in 0.35 s, wait 0.25 s, fade
/// to 200 in 0.35 s.
engine::Action* createBadgeBlink();

/// Sets node's opacity to 0 and fades it to 255 in duration seconds.
void fadeInFromZero(engine::Node* node, float duration);
/// Fades node to opacity 0 in duration seconds.
void fadeOut(engine::Node* node, float duration);

/// Waits delay seconds, then calls callback (nothing when it is empty).
engine::Action* createDelayedCall(float delay, std::function<void()> callback);

/// text in the game's font at fontSize points, anchored at its centre.
engine::Label* createTextLabel(const std::string& text, float fontSize,
                               const engine::Color3B& color);

/// Text on a picture that is drawn scaled by scale: rendered at the size it
/// has on screen and scaled back by 1 / scale, so it stays crisp however
/// small the picture is drawn. fontSize is in the picture's own points.
engine::Label* makeButtonLabel(const std::string& text, float fontSize, float scale,
                               const engine::Color3B& color);

/// One integer formatted with a printf format ("%i", "+%i", "BEST: %i").
std::string formatInt(const char* format, int value);

/// The sound button's picture for the current switch:
/// "menu/button_sound_on.png" or "menu/button_sound_off.png".
std::string soundButtonPicture();
/// Gives button the picture of the current switch.
void showSoundState(KVButton* button);
/// Turns the player's one sound switch over (music and effects together).
void toggleSound();

} // namespace plinkzar
