// The base of every full-screen layer of the game: the game scene, the HUD,
// the game-over screen, the main menu, pause and tutorial overlays, the
// loading cover and the shop screen.
//
// It gives them three things:
// - A touch policy. The layer registers one touch listener (one touch at a
//   time, swallowing what it claims) with its place in the scene graph as
//   priority, so what is drawn on top is asked first, and the buttons on the
//   layer before the layer itself. Its touch-began handler claims every
//   touch while `touchBlock` is true (from initialisation on), which keeps
//   the touch from everything beneath; overlays that let touches through
//   override the handler.
// - A layout frame, the container: a transparent portrait box of about 9:16
//   centred in the layer, W × 1.77 W, or 0.5625 H × H where that is too tall.
//   Overlays size and place their widgets in fractions of it, so a screen
//   keeps its layout on any display.
// - Common parts made on first use and kept: the background, a title label
//   and a back button. A getter called twice returns the same part.
//
// animateOnEnter and animateOnExit do nothing here (the base never calls the
// exit callback); overlays that animate override them.
//
// An overlay with a trace name is traced as `scene {name, shown}` when it
// joins the running scene (shown true) and when it leaves it (false).
//
// Sizes are in points, positions in the layer's coordinates (origin at its
// bottom-left). The parts are children of the layer and live as long as it.
#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Sprite;
struct Touch;
} // namespace engine

namespace plinkzar {

class KVButton;

class GameLayer : public engine::Layer {
public:
    /// Height of the container for a width of 1.
    static constexpr float kContainerAspect = 1.77f;
    /// Width of the container for a height of 1, where W × 1.77 is too tall.
    static constexpr float kContainerNarrowAspect = 0.5625f;
    /// z-orders of the common parts.
    static constexpr int kBgZOrder = 0;
    static constexpr int kContainerZOrder = 1;
    static constexpr int kTitleZOrder = 2;
    static constexpr int kBackButtonZOrder = 2;
    /// The one font of the game's text.
    static constexpr const char* kFontFile = "fonts/GIDOLE-REGULAR.OTF";

    static GameLayer* create();
    /// Sizes the layer to the screen, sets `touchBlock` and registers the
    /// layer's touch listener.
    bool init() override;

    /// The container size for a layer of the given size (see above).
    static engine::Size containerSizeFor(const engine::Size& layerSize);

    virtual void animateOnEnter() {}
    /// Overlays that animate out call callback when they are done.
    virtual void animateOnExit(std::function<void()> callback) { (void)callback; }
    virtual bool getTouchBlock() const { return touchBlock_; }
    virtual void setTouchBlock(bool block) { touchBlock_ = block; }

    /// The layout frame: an untextured, fully transparent white sprite of
    /// containerSizeFor(layer size), anchored at its centre, at the centre
    /// of the layer, z-order 1.
    engine::Sprite* getContainer();
    /// Where a widget added to the container goes, in the container's
    /// coordinates: (fx × Wc, fy × Hc). Every widget of the container takes
    /// both fractions from the container, never the layer's height H: on a
    /// phone taller than 9:16 (19.5:9, 20:9) the container is shorter than
    /// the layer and centred in it, and a fraction of H would carry the
    /// widget up out of the 9:16 design, onto the widgets placed on the
    /// layer. At 16:9 the two differ by at most 0.44 % of the height
    /// (Hc = 1.77 W); on a tablet Hc is H. Widgets on the layer itself keep
    /// their fractions of H.
    engine::Vec2 containerPoint(float fx, float fy);
    /// A plain rectangle the size of the layer, centred, z-order 0; white
    /// and opaque until the overlay gives it its colour and opacity.
    engine::Sprite* getBg();
    /// "TITLE X" in the game's font at 0.03 × the layer height, anchor
    /// (0.5, 0.55), at (0.5, 0.9525) of the layer, black, z-order 2; the
    /// overlay sets the real text.
    engine::Label* getTitleLabel();
    /// "buttons/back.png", 0.035 × the container width wide, at (0.05 × the
    /// layer width + half the picture's unscaled width, 0.96 × the layer
    /// height), touch area scale 4.5, z-order 2, traced as "back".
    KVButton* getBackButton();

    /// The name of `scene {name, shown}` events ("menu", "pause" ...);
    /// empty (the default) traces nothing.
    void setTraceName(const std::string& name) { traceName_ = name; }
    const std::string& getTraceName() const { return traceName_; }

    void onEnter() override;
    void onExit() override;

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    GameLayer() = default;

protected:
    /// Claims the touch exactly when `touchBlock` is true.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch) { (void)touch; }
    /// Also the handler of a cancelled touch.
    virtual void onTouchEnded(engine::Touch* touch) { (void)touch; }

private:
    KVButton* backButton_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* container_ = nullptr;
    engine::Sprite* bg_ = nullptr;
    bool touchBlock_ = false;
    std::string traceName_;
};

} // namespace plinkzar
