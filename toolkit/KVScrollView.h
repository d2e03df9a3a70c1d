// A clipped viewport over a taller content node (the container) that the
// player drags up and down. On release the content glides on with inertia
// that decays frame by frame; dragged past either end it stretches with a
// rubber-band resistance and springs back.
//
// Geometry, in the view's own points (W x H is the view's content size): the
// container is anchored at its top-left corner and rests at (0, H), so its
// top sits on the view's top. The logical content position P lives in an
// invisible marker child and may go past the ends; the container is shown
// at the rubber-band image of P. At rest P.y runs from H (top, getMaxTop)
// to the container's height CH (bottom, getMaxBottom); x stays 0.
//
// Timing: the touch timers advance by a fixed 0.016 s per frame and the
// inertia by fixed fractions per frame, so a glide is counted in frames
// whatever the frame rate; only the spring-back scales with dt. A frame
// allocates nothing.
//
// Drawing: children are clipped to the clip rectangle (set by
// setContainerSize to the view's own box; empty before, so nothing shows).
// The view itself is an untextured sprite and paints its colour at its
// opacity behind the content; give it opacity 0 to show nothing there.
//
// Ownership: the container and the marker are children of the view. The
// touch listener is registered on the view at initialisation and goes with
// the view's cleanup.
#pragma once

#include "engine/core/Types.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Renderer;
struct Touch;
} // namespace engine

namespace plinkzar {

class KVScrollView : public engine::Sprite {
public:
    /// The timers' fixed step per frame, in seconds.
    static constexpr float kTimerStep = 0.016f;

    /// A view of that size in points, its content at the top; null on failure.
    static KVScrollView* createWithSize(const engine::Size& size);
    ~KVScrollView() override;

    /// Schedules the per-frame update on top of the base behaviour.
    void onEnter() override;
    /// Draws the view and its children inside the clip rectangle.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;
    /// Glide, spring-back and the touch timers (see the class comment).
    void update(float dt) override;
    /// Takes the screen size, registers the touch listener and makes the
    /// position marker.
    bool init() override;
    /// init(), then the view's size in points and its content at the top.
    bool init(const engine::Size& size);

    /// Claims touch 0 when it begins inside the visible view.
    virtual bool onTouchBegan(engine::Touch* touch);
    /// The content follows the finger; the step sets the inertia.
    virtual void onTouchMoved(engine::Touch* touch);
    /// Starts the glide, or stops dead after a rest (see KVScrollView.cpp).
    virtual void onTouchEnded(engine::Touch* touch);
    /// Same as ended.
    virtual void onTouchCancelled(engine::Touch* touch);

    /// Container position (points, in the view) at the start of this frame.
    virtual engine::Vec2 getPrevContainerPoint() const { return prevContainerPoint_; }
    virtual void setPrevContainerPoint(const engine::Vec2& p) { prevContainerPoint_ = p; }
    /// The container's displacement in the last frame (previous minus current).
    virtual engine::Vec2 getScrollSpeed() const { return scrollSpeed_; }
    virtual void setScrollSpeed(const engine::Vec2& v) { scrollSpeed_ = v; }
    /// The scrolled content, made on first call: an untextured, transparent
    /// sprite the size of the view, a child of it. Owned by the view.
    virtual engine::Sprite* getContainer();
    /// Replaces the container (the old one leaves the view); a node without
    /// a parent is added to the view. Null is ignored.
    virtual void setContainer(engine::Sprite* container);
    virtual bool getIsTouching() const { return isTouching_; }
    virtual void setIsTouching(bool touching) { isTouching_ = touching; }
    /// Seconds from the touch's start to its latest move.
    virtual float getTimePrevious() const { return timePrevious_; }
    virtual void setTimePrevious(float t) { timePrevious_ = t; }
    /// Seconds since the current touch began (in fixed steps).
    virtual float getTimeCurrent() const { return timeCurrent_; }
    virtual void setTimeCurrent(float t) { timeCurrent_ = t; }
    /// The screen's visible size at initialisation; scales the inertia caps.
    virtual engine::Size getScreenSize() const { return screenSize_; }
    virtual void setScreenSize(const engine::Size& s) { screenSize_ = s; }
    /// Inertia: points still to travel per axis (only y moves the content).
    virtual engine::Vec2 getInertionPoint() const { return inertionPoint_; }
    virtual void setInertionPoint(const engine::Vec2& v) { inertionPoint_ = v; }
    /// Container position when the current touch began.
    virtual engine::Vec2 getDraggBeginContainerPoint() const { return draggBeginContainerPoint_; }
    virtual void setDraggBeginContainerPoint(const engine::Vec2& p) {
        draggBeginContainerPoint_ = p;
    }
    /// Seconds since the finger last moved (in fixed steps).
    virtual float getPreviousPointDelta() const { return previousPointDelta_; }
    virtual void setPreviousPointDelta(float t) { previousPointDelta_ = t; }

    /// Clips to the view's box and gives the container `size`, a narrower
    /// one widened to the view, else a shorter one heightened (one of the
    /// two only, width first).
    void setContainerSize(const engine::Size& size);
    /// Shows the container at the rubber-band image of content position p.
    void setContainerPosition(const engine::Vec2& p);
    /// Content to the top, glide stopped.
    void scrollToTop();

    /// The logical content position P (the marker's position).
    engine::Vec2 getContentPosition() const;
    /// The clip rectangle in the view's own points.
    const engine::Rect& getClipRect() const { return clipRect_; }
    float getMaxTop() const;
    float getMaxBottom() const;
    /// P is past the top (content pulled down) / past the bottom.
    bool isDraggingTop() const;
    bool isDraggingBottom() const;
    /// The current touch began with the content at or past the top / bottom.
    bool startedDraggingFromMaxTop() const;
    bool startedDraggingFromMaxBottom() const;

    static float Clamp01(float x);
    /// a + (b - a) * Clamp01(t).
    static float Lerp(float a, float b, float t);
    /// Lerp(a, b, t^(1/p)).
    static float EaseOut(float a, float b, float t, float p);

    /// Switch clipping on for the subtree drawn with `worldTransform` (the
    /// view's node-to-world transform), and off again.
    void onBeforeVisitScissor(engine::Renderer& renderer,
                              const engine::AffineTransform& worldTransform);
    void onAfterVisitScissor(engine::Renderer& renderer);

    /// Prefer createWithSize; the constructor leaves the object uninitialised.
    KVScrollView() = default;

protected:
    /// One frame of glide or spring-back while no finger is down.
    void glide(float dt);
    /// True when an ancestor of the view is hidden.
    bool hasHiddenAncestor() const;
    /// A node's content box in world points (the box of the transformed
    /// rectangle: exact for the unrotated nodes of a grid).
    static engine::Rect worldBoxOf(const engine::Node* node);
    void moveMarkerBy(float dy);

private:
    engine::Rect clipRect_;
    engine::Vec2 prevContainerPoint_;
    engine::Vec2 scrollSpeed_;
    engine::Sprite* container_ = nullptr;
    bool isTouching_ = false;
    float timePrevious_ = 0;
    float timeCurrent_ = 0;
    engine::Size screenSize_;
    engine::Vec2 inertionPoint_;
    engine::Vec2 draggBeginContainerPoint_;
    float previousPointDelta_ = 0;
    engine::Sprite* positionMarker_ = nullptr;
};

} // namespace plinkzar
