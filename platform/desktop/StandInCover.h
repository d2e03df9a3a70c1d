// The dark cover the desktop stand-ins (the rewarded video, the
// leaderboard) show over the running scene: a layer of the visible size,
// high above the game's own overlays, that takes every touch and every key
// while shown, so the game beneath reacts to neither. The back key is the
// cover's own (it closes the stand-in). It traces its showing and its
// removal as `scene {name, shown}`. A cover that stands for a window of the
// phone's own (the share sheet) can take touches and keys while the game
// has switched all its input off.
//
// The cover is retained here, not only by its scene: the scene may go
// first (replaced under it), and remove() must still drop the cover's touch
// listener then, which cleanup does for a cover without a parent.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class LayerColor;
struct Touch;
} // namespace engine

namespace plinkzar::platform::desktop {

class StandInCover {
public:
    /// `traceName` names the cover in the trace; `fontFile` is the font of
    /// its labels.
    StandInCover(std::string traceName, std::string fontFile, int zOrder);
    ~StandInCover();
    StandInCover(const StandInCover&) = delete;
    StandInCover& operator=(const StandInCover&) = delete;

    /// Covers the running scene (a shown cover is removed first); every
    /// touch is the cover's and its end goes to `onTouchEnded`; every key is
    /// the cover's and a released back key goes to `onBack` (may be empty).
    /// False, with nothing shown, when no scene runs.
    bool show(std::function<void(engine::Touch*)> onTouchEnded, std::function<void()> onBack = {});
    /// Whether the next show()'s listeners are heard while the game's input
    /// is switched off (the engine's switch); off by default.
    void setIgnoresInputSwitch(bool ignores) { ignoresInputSwitch_ = ignores; }
    /// Takes the cover away, also after its scene went first. Nothing when
    /// it is not shown.
    void remove();

    bool isShown() const { return static_cast<bool>(layer_); }
    /// True while shown but no longer in a running scene (its scene was
    /// replaced or removed under it).
    bool lostItsScene() const;
    /// The cover layer while shown, else null; owned by the cover.
    engine::LayerColor* getLayer() const { return layer_.get(); }

    /// The cover's size (the visible size) and its layout unit: the width
    /// of the 9:16 box centred on it.
    engine::Size getSize() const { return size_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getUnit() const;
    /// A label in the cover's font at a position of the cover; owned by the
    /// cover. Null when not shown.
    engine::Label* addLabel(const std::string& text, float fontSize, engine::Vec2 position,
                            engine::Vec2 anchor = {0.5f, 0.5f});

private:
    std::string traceName_;
    std::string fontFile_;
    int zOrder_;
    bool ignoresInputSwitch_ = false;
    engine::Size size_;
    engine::RefPtr<engine::LayerColor> layer_;
};

} // namespace plinkzar::platform::desktop
