// Input listeners: a touch listener that handles one touch at a time and a
// key listener. A listener is registered with the EventDispatcher either with
// scene-graph priority (attached to a node: what is drawn on top is asked
// first, and only while the node is in the running scene) or with a fixed
// priority (lower first; negative before all scene-graph listeners, positive
// after them).
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return kind_; }
    /// A disabled listener is skipped by the dispatcher.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// A listener that ignores the dispatcher's switch for all input is
    /// still asked while that switch is off: for what stands for a window
    /// of the platform's own (a share sheet), not for the game's controls.
    void setIgnoresInputSwitch(bool ignores) { ignoresInputSwitch_ = ignores; }
    bool ignoresInputSwitch() const { return ignoresInputSwitch_; }
    /// The node of a scene-graph listener, else null.
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool ignoresInputSwitch_ = false;
    bool registered_ = false;
    bool removed_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    /// Return true to claim the touch: then moved/ended/cancelled of that
    /// touch come to this listener.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    /// When set, a claimed touch is not offered to the listeners after this.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    // Touch ids this listener claimed, with the order of each claim, so that
    // moves and ends reach the claimants in the order they were asked.
    std::vector<std::pair<int, uint64_t>> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    /// Key codes of the engine: the back key is kKeyBack; a printable key of
    /// a keyboard (a computer's, or one joined to a phone) is its lower-case
    /// ASCII character, as kKeySpace, kKeyP and kKeyM.
    static constexpr int kKeyBack = 6;
    static constexpr int kKeySpace = ' ';
    static constexpr int kKeyP = 'p';
    static constexpr int kKeyM = 'm';
    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

    /// When set, a key event this listener has a handler for is not offered
    /// to the listeners after it (a cover that owns the keys while shown).
    void setSwallowKeys(bool swallow) { swallow_ = swallow; }
    bool isSwallowKeys() const { return swallow_; }

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
    bool swallow_ = false;
};

} // namespace engine
