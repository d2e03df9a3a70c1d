// Runs the actions of every node on the engine clock.
//
// Owned by the Director, which steps it once per frame through the scheduler
// before the nodes' own updates... (see Director). An action added here is
// retained until it is done or removed; its target is not retained (a node
// removes its actions when it is cleaned up). Removing actions while they run
// is allowed: a removed action is never stepped again and is released after
// the current step.
#pragma once

#include <cstddef>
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
    /// actions do not advance until it is resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    /// Removes the first action of target with that tag.
    void removeActionByTag(int tag, Node* target);
    /// Removes every action of target with that tag.
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Advances every running action by dt seconds, in the order added.
    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void prune();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
};

} // namespace engine
