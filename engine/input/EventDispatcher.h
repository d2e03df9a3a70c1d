// Routes touches and keys to listeners.
//
// Touches: when a touch begins, the enabled listeners are asked in priority
// order (fixed priority < 0, then scene-graph listeners top-most first, then
// fixed priority > 0) until one claims it with a swallowing listener; every
// listener that claimed it gets its moves and its end. Scene-graph listeners
// are asked only while their node is in the running scene. Keys go to the
// enabled key listeners in the same order, up to and including the first
// swallowing one that handles the event.
//
// All input can be switched off and on (setEnabled): while off, only the
// listeners that ignore the switch are asked (the stand-ins for windows
// of the platform's own, such as a share sheet, which the game's switch
// does not reach). Each real change of the switch is traced as
// `input {enabled}`.
//
// An observer, when set, is shown every touch and key the dispatcher is asked
// to deliver, before it is delivered and whether or not input is enabled, so
// that a recorder sees a run's input whoever made it (a host, a script, an
// autoplayer); replaying the same calls gives the same deliveries.
//
// The dispatcher retains its listeners. Adding or removing listeners from a
// handler is safe: a listener removed during dispatch is not called again,
// one added is first asked at the next event.
#pragma once

#include "engine/core/Types.h"
#include "engine/input/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

/// One call of a dispatch function, as the observer sees it.
struct DispatchedInput {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Kind kind = Kind::TouchBegan;
    int id = 0;      // touches
    Vec2 location;   // touches, in points
    int keyCode = 0; // keys
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    /// All input off (false) or on. While off, new touches and keys reach
    /// only the listeners that ignore the switch; touches already claimed
    /// still end. A change is traced as `input {enabled}`; setting the
    /// value it already has does nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    /// Shown every dispatch call first (see above); an empty function
    /// removes it.
    void setObserver(std::function<void(const DispatchedInput&)> observer) {
        observer_ = std::move(observer);
    }

    /// Number of registered listeners (tests).
    size_t getListenerCount() const;

private:
    enum class Phase { Moved, Ended, Cancelled };
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind);
    void dispatchTouchFollowUp(int id, Vec2 location, Phase phase);
    void dispatchKey(int keyCode, bool pressed);
    void observe(DispatchedInput::Kind kind, int id, Vec2 location, int keyCode);
    void add(EventListener* listener);
    void prune();

    std::vector<EventListener*> listeners_;
    std::vector<Touch> touches_;
    bool enabled_ = true;
    std::function<void(const DispatchedInput&)> observer_;
    int dispatching_ = 0;
    uint64_t nextOrder_ = 0;
    uint64_t nextClaim_ = 0;
};

} // namespace engine
