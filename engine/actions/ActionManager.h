// Runs the actions of every node on the engine clock.
//
// Owned by the Director, which steps it once per frame before the scheduler's
// updates and callbacks. An action added here is retained until it is done or
// removed; removing it calls its stop(). Its target is not retained between
// frames (a node removes its actions when it is cleaned up or destroyed), but
// it is retained while its actions step, so an action that removes its own
// node (RemoveSelf, a callback) finishes its step on a live node.
//
// Order: targets in the order they got their first (still running) action,
// and each target's actions in the order added. Actions may be added and
// removed while actions run: a removed action is never stepped again and is
// released after the current update; an action added during an update
// starts at once (startWithTarget) and takes its first step in the next
// frame's update.
//
// The bookkeeping reuses its memory: the record of a target whose actions
// are all gone (with the room for its actions and its entry in the look-up
// table) waits for the next target, and the list of actions to release
// keeps its room, so running actions on nodes that come and go allocates
// nothing once the game has played a while.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (calls startWithTarget). A paused target's
    /// actions do not advance until it is resumed. `paused` applies when the
    /// target has no running action yet; otherwise the target keeps its
    /// current pause state. An action that already runs (on any node) is
    /// ignored: run a clone instead.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    /// Removes the first action of target with that tag.
    void removeActionByTag(int tag, Node* target);
    /// Removes every action of target with that tag.
    void removeAllActionsByTag(int tag, Node* target);
    /// The first running action of target with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Advances every running action by dt seconds, in the order added.
    void update(float dt);

    /// Every running action of every target (for tests and statistics).
    size_t getNumberOfRunningActions() const;

private:
    struct Element;
    class Busy;
    Element* find(const Node* target) const;
    /// Takes the action off its slot and stops it; it is released when the
    /// outermost call of this class returns (after the update, during one).
    void discard(Element& element, size_t slot);
    /// Discards target's actions that match (the first one, or all).
    void discardMatching(const Node* target, const std::function<bool(const Action*)>& match,
                         bool firstOnly);
    /// Drops empty slots and elements, then releases the discarded actions.
    void flush();

    Element* makeElement(Node* target, bool paused);
    void retireElement(Element* element);

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    std::vector<Action*> graveyard_;
    std::vector<Action*> releasing_; // the batch being released (its room kept)
    std::vector<Element*> spareElements_;
    std::vector<std::unordered_map<const Node*, Element*>::node_type> spareEntries_;
    uint64_t updateSerial_ = 0; // marks the actions added during an update
    int busy_ = 0;              // nesting depth of calls that may discard
    bool updating_ = false;
    bool dirty_ = false; // some slot or element is empty
};

} // namespace engine
