/*
 * Keeps one list of retained listeners and turns incoming touches and keys into calls on their
 * handlers. A new touch or a key walks a sorted snapshot from orderedListeners; a listener that
 * accepts the touch stores a claim, and later moves and ends follow these claims instead of the
 * priorities. While dispatching_ is above zero a removal only sets removed_, and prune takes the
 * entries out once the outermost dispatch has finished.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Both public add functions end here. registered_ stays set until prune takes the listener out, so
// it is listed at most once and this retain is matched by one release there.
void EventDispatcher::add(EventListener* listener) {
    if (!listener || listener->registered_) {
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->removed_ = false;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        return;
    }
    // node_ is a plain pointer, so a node's listeners must be removed before the node is
    // destroyed. orderedListeners tells scene-graph from fixed listeners by this field alone.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0) {
        // 0 is the scene-graph band; a fixed listener must say before or after.
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    add(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_ || listener->removed_) {
        return;
    }
    listener->removed_ = true;
    prune();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    bool any = false;
    for (EventListener* l : listeners_) {
        if (l->node_ == node && !l->removed_) {
            l->removed_ = true;
            any = true;
        }
    }
    if (any) {
        prune();
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_) {
        l->removed_ = true;
    }
    prune();
}

void EventDispatcher::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    Trace::event("input", {{"enabled", enabled}});
}

size_t EventDispatcher::getListenerCount() const {
    // A listener removed by a handler stays in the list until prune runs, so entries are counted
    // by flag and not by size.
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](const EventListener* l) { return !l->removed_; });
}

void EventDispatcher::prune() {
    if (dispatching_ > 0) {
        return; // after the current dispatch
    }
    std::vector<EventListener*> keep;
    std::vector<EventListener*> gone;
    for (EventListener* l : listeners_) {
        (l->removed_ ? gone : keep).push_back(l);
    }
    // The list is complete again before the first release, since a release can destroy a listener
    // and whatever its handlers captured, and that code may call back into the dispatcher.
    listeners_.swap(keep);
    for (EventListener* l : gone) {
        // Clearing registered_ lets the listener be added again later; both fields are written
        // before release, which may free it.
        l->registered_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

// Builds the calling order for one event in a new vector, so handlers can change listeners_
// meanwhile. Example: fixed -5, nodes with draw order 3 and 7, and fixed 2 are asked as -5, 7, 3,
// 2.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) {
    Node* scene = Director::getInstance().getRunningSceneForInput();
    // The sort below compares draw order, so it is numbered afresh for each event in case the tree
    // has changed since the last one.
    if (scene) {
        uint64_t counter = 0;
        scene->assignDrawOrder(counter);
    }
    std::vector<EventListener*> before, graph, after;
    for (EventListener* l : listeners_) {
        if (l->removed_ || !l->enabled_ || l->kind_ != kind) {
            continue;
        }
        if (!enabled_ && !l->ignoresInputSwitch_) {
            continue; // all input is off
        }
        if (l->node_) {
            if (l->node_->isRunning()) {
                graph.push_back(l);
            }
        } else if (l->fixedPriority_ < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byFixed = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) {
            return a->fixedPriority_ < b->fixedPriority_;
        }
        // On equal priority the earlier added goes first, the reverse of the tie rule for nodes
        // below.
        return a->order_ < b->order_;
    };
    std::stable_sort(before.begin(), before.end(), byFixed);
    std::stable_sort(after.begin(), after.end(), byFixed);
    // Top-most first; a later-added listener on the same node comes first.
    std::stable_sort(graph.begin(), graph.end(),
                     [](const EventListener* a, const EventListener* b) {
                         if (a->node_->getDrawOrder() != b->node_->getDrawOrder()) {
                             return a->node_->getDrawOrder() > b->node_->getDrawOrder();
                         }
                         return a->order_ > b->order_;
                     });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::observe(DispatchedInput::Kind kind, int id, Vec2 location, int keyCode) {
    if (observer_) {
        observer_(DispatchedInput{kind, id, location, keyCode});
    }
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    observe(DispatchedInput::Kind::TouchBegan, id, location, 0);
    // A new touch with an id that is still down replaces the old one.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [id](const Touch& t) { return t.id == id; }),
                   touches_.end());
    Touch touch;
    touch.id = id;
    touch.location = touch.previousLocation = touch.startLocation = location;
    touches_.push_back(touch);

    // A counter and not a flag, since a handler may itself dispatch; only the outermost dispatch
    // brings it back to zero and lets prune work.
    ++dispatching_;
    std::vector<EventListener*> order = orderedListeners(EventListener::Kind::TouchOneByOne);
    for (EventListener* l : order) {
        l->retain();
    }
    for (EventListener* base : order) {
        if (base->removed_ || !base->enabled_ || (!enabled_ && !base->ignoresInputSwitch_)) {
            continue; // removed, disabled or switched off by an earlier handler
        }
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // Each handler gets its own copy, so what it changes in the touch does not reach the next
        // listener.
        Touch local = touch;
        bool claimed = l->onTouchBegan ? l->onTouchBegan(&local) : false;
        if (claimed) {
            // nextClaim_ runs across all listeners, which lets a follow-up restore the order of
            // claims. Without swallow the loop goes on, so one touch can have several owners; a
            // swallowing listener that declines the touch stops nothing.
            l->claimed_.push_back({id, ++nextClaim_});
            if (l->swallow_) {
                break;
            }
        }
    }
    for (EventListener* l : order) {
        l->release();
    }
    // The count must drop first, or prune would return without doing anything.
    --dispatching_;
    prune();
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    observe(DispatchedInput::Kind::TouchMoved, id, location, 0);
    dispatchTouchFollowUp(id, location, Phase::Moved);
}
void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    observe(DispatchedInput::Kind::TouchEnded, id, location, 0);
    dispatchTouchFollowUp(id, location, Phase::Ended);
}
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    observe(DispatchedInput::Kind::TouchCancelled, id, location, 0);
    dispatchTouchFollowUp(id, location, Phase::Cancelled);
}

// Serves moved, ended and cancelled; an id not in touches_ (not begun, or already ended) is
// ignored. A touch begun at (10, 10) and moved to (15, 12) carries previousLocation (10, 10), a
// delta of (5, 2).
void EventDispatcher::dispatchTouchFollowUp(int id, Vec2 location, Phase phase) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    if (it == touches_.end()) {
        return;
    }
    it->previousLocation = it->location;
    it->location = location;
    // Copied because the erase invalidates the iterator and handlers may change touches_
    // themselves.
    Touch touch = *it;
    if (phase != Phase::Moved) {
        touches_.erase(it);
    }

    ++dispatching_;
    // Listeners that claimed this touch, in the order they claimed it.
    std::vector<std::pair<uint64_t, EventListenerTouchOneByOne*>> claims;
    // Neither enabled_ flag is looked at here: a listener that claimed the touch still gets its
    // end after it, or all input, was switched off.
    for (EventListener* base : listeners_) {
        if (base->kind_ != EventListener::Kind::TouchOneByOne || base->removed_) {
            continue;
        }
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        auto c = std::find_if(l->claimed_.begin(), l->claimed_.end(),
                              [id](const auto& claim) { return claim.first == id; });
        if (c == l->claimed_.end()) {
            continue;
        }
        claims.push_back({c->second, l});
        // The claim is dropped before the handlers run, so one that begins a new touch with the
        // same id keeps its new claim.
        if (phase != Phase::Moved) {
            l->claimed_.erase(c);
        }
        l->retain();
    }
    // listeners_ is in order of adding, so the claim number, first in each pair, decides: with
    // claim 7 by A and claim 4 by B, B is called first.
    std::sort(claims.begin(), claims.end());
    std::vector<EventListenerTouchOneByOne*> owners;
    for (const auto& claim : claims) {
        owners.push_back(claim.second);
    }
    for (EventListenerTouchOneByOne* l : owners) {
        if (!l->removed_) {
            Touch local = touch;
            auto& handler = phase == Phase::Moved   ? l->onTouchMoved
                            : phase == Phase::Ended ? l->onTouchEnded
                                                    : l->onTouchCancelled;
            if (handler) {
                handler(&local);
            }
        }
        l->release();
    }
    --dispatching_;
    prune();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    observe(DispatchedInput::Kind::KeyPressed, 0, {}, keyCode);
    dispatchKey(keyCode, true);
}
void EventDispatcher::dispatchKeyReleased(int keyCode) {
    observe(DispatchedInput::Kind::KeyReleased, 0, {}, keyCode);
    dispatchKey(keyCode, false);
}

// Keys have no claims: a key release is routed afresh and may reach another listener than its
// press did.
void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    ++dispatching_;
    std::vector<EventListener*> order = orderedListeners(EventListener::Kind::Keyboard);
    for (EventListener* l : order) {
        l->retain();
    }
    bool swallowed = false;
    for (EventListener* l : order) {
        auto* k = static_cast<EventListenerKeyboard*>(l);
        auto& handler = pressed ? k->onKeyPressed : k->onKeyReleased;
        // Only a listener with a handler for this phase can swallow: with just onKeyPressed set it
        // stops presses, while releases pass on. After a swallow the loop still runs to its end,
        // because it also releases each listener.
        if (!swallowed && !l->removed_ && handler && (enabled_ || l->ignoresInputSwitch_)) {
            handler(keyCode);
            swallowed = k->isSwallowKeys();
        }
        l->release();
    }
    --dispatching_;
    prune();
}

} // namespace engine
