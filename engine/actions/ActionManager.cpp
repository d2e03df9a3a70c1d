#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Element {
    struct Slot {
        Action* action;  // retained; null once discarded
        uint64_t serial; // the update during which it was added, or 0
    };
    Node* target;
    std::vector<Slot> slots;
    size_t live = 0; // slots that still hold an action
    bool paused = false;
};

// Marks a call that may discard actions; the outermost one flushes on return,
// so that nothing is released (and no destructor re-enters) half-way.
class ActionManager::Busy {
public:
    explicit Busy(ActionManager& manager) : manager_(manager) { ++manager_.busy_; }
    ~Busy() {
        if (--manager_.busy_ == 0) {
            manager_.flush();
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    ActionManager& manager_;
};

namespace {
// Spare records kept for targets to come; also the room the lists start
// with, so that they rarely grow in play.
constexpr size_t kSpares = 256;
} // namespace

ActionManager::ActionManager() {
    graveyard_.reserve(kSpares);
    releasing_.reserve(kSpares);
    spareElements_.reserve(kSpares);
    spareEntries_.reserve(kSpares);
}

ActionManager::~ActionManager() {
    // Released after the bookkeeping is gone: an action's destructor may
    // destroy a node, which calls back into removeAllActionsFromTarget.
    std::vector<Element*> elements;
    elements.swap(elements_);
    byTarget_.clear();
    spareEntries_.clear();
    for (Element* element : spareElements_) {
        delete element;
    }
    spareElements_.clear();
    std::vector<Action*> actions;
    actions.swap(graveyard_);
    for (Element* element : elements) {
        for (const Element::Slot& slot : element->slots) {
            if (slot.action) {
                actions.push_back(slot.action);
            }
        }
        delete element;
    }
    for (Action* action : actions) {
        action->release();
    }
}

ActionManager::Element* ActionManager::makeElement(Node* target, bool paused) {
    Element* element = nullptr;
    if (spareElements_.empty()) {
        element = new Element{target, {}, 0, paused};
    } else {
        element = spareElements_.back();
        spareElements_.pop_back();
        element->target = target;
        element->slots.clear(); // keeps its room
        element->live = 0;
        element->paused = paused;
    }
    elements_.push_back(element);
    if (spareEntries_.empty()) {
        byTarget_.emplace(target, element);
    } else {
        auto entry = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        entry.key() = target;
        entry.mapped() = element;
        byTarget_.insert(std::move(entry));
    }
    return element;
}

void ActionManager::retireElement(Element* element) {
    auto entry = byTarget_.extract(element->target);
    if (!entry.empty() && spareEntries_.size() < kSpares) {
        spareEntries_.push_back(std::move(entry));
    }
    if (spareElements_.size() < kSpares) {
        element->target = nullptr;
        spareElements_.push_back(element);
    } else {
        delete element;
    }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (action->getTarget()) {
        log("ActionManager: the action already runs on a node; run a clone of it instead");
        return;
    }
    Busy busy(*this);
    Element* element = find(target);
    if (!element) {
        element = makeElement(target, paused);
    } else if (element->live == 0) {
        element->paused = paused;
    }
    action->retain();
    element->slots.push_back({action, updating_ ? updateSerial_ : 0});
    ++element->live;
    action->startWithTarget(target);
}

void ActionManager::discard(Element& element, size_t slot) {
    Action* action = element.slots[slot].action;
    if (!action) {
        return;
    }
    element.slots[slot].action = nullptr;
    --element.live;
    dirty_ = true;
    graveyard_.push_back(action);
    action->stop();
}

void ActionManager::removeAllActions() {
    Busy busy(*this);
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* element = elements_[i];
        for (size_t j = 0; j < element->slots.size(); ++j) {
            discard(*element, j);
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Busy busy(*this);
    if (Element* element = find(target)) {
        for (size_t j = 0; j < element->slots.size(); ++j) {
            discard(*element, j);
        }
    }
}

void ActionManager::removeAction(Action* action) {
    if (action) {
        discardMatching(
            action->getTarget(), [action](const Action* a) { return a == action; }, true);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    discardMatching(
        target, [tag](const Action* a) { return a->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    discardMatching(
        target, [tag](const Action* a) { return a->getTag() == tag; }, false);
}

void ActionManager::discardMatching(const Node* target,
                                    const std::function<bool(const Action*)>& match,
                                    bool firstOnly) {
    Busy busy(*this);
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (size_t j = 0; j < element->slots.size(); ++j) {
        Action* action = element->slots[j].action;
        if (action && match(action)) {
            discard(*element, j);
            if (firstOnly) {
                return;
            }
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target)) {
        for (const Element::Slot& slot : element->slots) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    return element ? element->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const Element* element : elements_) {
        count += element->live;
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

void ActionManager::update(float dt) {
    if (updating_) {
        return; // a nested frame from inside an action would step actions twice
    }
    Busy busy(*this);
    updating_ = true;
    const uint64_t serial = ++updateSerial_;
    // Elements made during this update hold only new actions: not stepped.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* element = elements_[i];
        if (element->paused || element->live == 0) {
            continue;
        }
        // Keeps the node alive while its own actions remove it from the tree.
        Node* target = element->target;
        target->retain();
        for (size_t j = 0; j < element->slots.size() && !element->paused; ++j) {
            Action* action = element->slots[j].action;
            if (!action || element->slots[j].serial == serial) {
                continue;
            }
            action->step(dt);
            if (element->slots[j].action == action && action->isDone()) {
                discard(*element, j);
            }
        }
        target->release();
    }
    updating_ = false;
}

void ActionManager::flush() {
    // Releasing may destroy actions and, through what they hold, nodes that
    // call back into this class; those calls only discard (busy), and the
    // loop picks up what they left.
    while (dirty_ || !graveyard_.empty()) {
        if (dirty_) {
            dirty_ = false;
            size_t kept = 0;
            for (Element* element : elements_) {
                if (element->live == 0) {
                    retireElement(element);
                    continue;
                }
                std::erase_if(element->slots,
                              [](const Element::Slot& slot) { return !slot.action; });
                elements_[kept++] = element;
            }
            elements_.resize(kept);
        }
        // Released from a second list, so that what the releases discard
        // lands in the first; both keep their room.
        releasing_.swap(graveyard_);
        ++busy_;
        for (size_t i = 0; i < releasing_.size(); ++i) {
            releasing_[i]->release();
        }
        --busy_;
        releasing_.clear();
    }
}

} // namespace engine
