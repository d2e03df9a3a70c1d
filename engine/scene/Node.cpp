/*
 * Keeps a tree of nodes in which a parent holds a reference to each child, and carries transforms,
 * scene callbacks and drawing through it. A child that joins a running parent is entered at once;
 * onEnter and onExit pass down the tree and resume or pause the node's scheduled callbacks and
 * actions, while cleanup removes them. Geometry setters only mark the local transform out of date,
 * and it is rebuilt when next needed. Drawing starts at visit, which draws children with a
 * negative z order before the node itself and the rest after it.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Numbers children in the order they are added, across all parents. sortAllChildren uses it to
// order equal z values, so a child removed and added again goes behind its equals in the list.
uint64_t g_arrivalCounter = 0;

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
ActionManager& actions() {
    return Director::getInstance().getActionManager();
}

// Calls f on each of the children as they are now, while f may change the
// tree: the children are copied onto a stack that every such walk shares
// (a nested walk copies above and takes its part off again), so entering
// and leaving the scene allocates nothing once the stack has grown.
template <class F> void forEachChildAsNow(const std::vector<Node*>& children, F f) {
    static std::vector<Node*> stack;
    const size_t base = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    // The walk goes by index because a nested walk may grow the stack and move its storage, which
    // would break iterators. The end is fixed beforehand for the same reason: entries above it
    // belong to nested walks.
    for (size_t i = base; i < end; ++i) {
        Node* child = stack[i];
        f(child);
    }
    stack.resize(base);
}
} // namespace

Node::Node() = default;

Node::~Node() {
    treeChanged();
    // A node can die while attached only if something released it wrongly;
    // still never leave dangling entries behind.
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // Someone else may still hold a reference to the child, so its link to this dying parent
        // is cut before the release.
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return createAndInit<Node>();
}

bool Node::init() {
    return true;
}

// --- tree ---------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        return;
    }
    // Set before the insertion, so that the child's onEnter already sees its tag when this node is
    // running.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->arrival_ = ++g_arrivalCounter;
    children_.push_back(child);
    childrenDirty_ = true;
    treeChanged();
    // The child is fully linked and retained by now, so its onEnter can reach its parent. Under a
    // parent that is not running the calls wait until that parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    // onExit and cleanup run while the child still has its parent, and the release comes last
    // because it may delete the child. Without cleanup the child's actions and callbacks are only
    // paused, and go on if it is added to a running parent again.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    children_.erase(it);
    treeChanged();
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // The children are taken out of children_ first, so callbacks that add or remove children of
    // this node do not disturb the loop.
    old.swap(children_);
    treeChanged();
    for (Node* child : old) {
        if (child->running_) {
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!childrenDirty_) {
        return;
    }
    // Of children with (z, arrival) of (0, 5), (-1, 9) and (0, 3), the order becomes (-1, 9), (0,
    // 3), (0, 5). Removing a child keeps the rest in order, so only insertions and z changes set
    // the flag.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) {
            return a->localZOrder_ < b->localZOrder_;
        }
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// --- geometry -----------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    toParentDirty_ = true;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    toParentDirty_ = true;
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    toParentDirty_ = true;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    toParentDirty_ = true;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    toParentDirty_ = true;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    toParentDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    toParentDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) {
        return;
    }
    // arrival_ stays as it was, so among children of the new z order the node takes its place by
    // when it was added, not at the end.
    localZOrder_ = z;
    if (parent_) {
        parent_->childrenDirty_ = true;
        treeChanged();
    }
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

AffineTransform Node::makeNodeToParentTransform(const Vec2& position, const Vec2& ap, float scaleX,
                                                float scaleY, float rotation) {
    // parent <- translate(position) * rotate(clockwise) * scale * translate(-anchor)
    const float radians = -rotation * 0.017453292519943295f;
    // cos(±0) is 1 and sin(±0) the same zero: the unrotated case is exact.
    const float c = radians == 0.0f ? 1.0f : std::cos(radians);
    const float s = radians == 0.0f ? radians : std::sin(radians);
    // (a, b) is where the node's x axis points in the parent and (c, d) its y axis. At a rotation
    // of 90, c is 0 and s is -1, so the x axis becomes (0, -scaleX): pointing down with y up, a
    // clockwise turn.
    AffineTransform t;
    t.a = c * scaleX;
    t.b = s * scaleX;
    t.c = -s * scaleY;
    t.d = c * scaleY;
    // The translation is solved so that the anchor lands on the position: with position (100, 50),
    // anchor (10, 5), scale 2 and no rotation it is (80, 40), and (10, 5) maps back to (100, 50).
    t.tx = position.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

const AffineTransform& Node::rebuildNodeToParentTransform() const {
    toParent_ =
        makeNodeToParentTransform(position_, getAnchorPointInPoints(), scaleX_, scaleY_, rotation_);
    // With the flag cleared, updateWorldTransform could no longer tell that the local transform
    // changed; the zero stamp below keeps that known until it runs.
    toParentDirty_ = false;
    // Every world transform below this node is out of date now, and so is
    // the one it was drawn with.
    worldStamp_ = 0;
    drawStamp_ = 0;
    drawParentStamp_ = 0;
    return toParent_;
}

void Node::updateWorldTransform() const {
    if (parent_) {
        parent_->updateWorldTransform();
    }
    // The ancestors were brought up to date first, so comparing stamps is enough to notice a move
    // above. If this node was computed when its parent's stamp was 7 and the parent has since been
    // recomputed with stamp 12, the two differ and this node is recomputed, as are its descendants
    // when they are asked. worldParent_ catches a change of parent.
    const bool fresh = worldStamp_ != 0 && !toParentDirty_ && worldParent_ == parent_ &&
                       (!parent_ || parent_->worldStamp_ == parentStampSeen_);
    if (fresh) {
        return;
    }
    const AffineTransform& local = getNodeToParentTransform();
    toWorld_ = parent_ ? parent_->toWorld_ * local : local;
    worldParent_ = parent_;
    parentStampSeen_ = parent_ ? parent_->worldStamp_ : 0;
    worldStamp_ = ++transformStamps_;
}

const AffineTransform& Node::getNodeToWorldTransform() const {
    updateWorldTransform();
    return toWorld_;
}

const AffineTransform& Node::getWorldToNodeTransform() const {
    updateWorldTransform();
    // The inverse is worked out only when asked for, and kept until the world transform gets a new
    // stamp.
    if (inverseStamp_ != worldStamp_) {
        toNode_ = toWorld_.inverted();
        inverseStamp_ = worldStamp_;
    }
    return toNode_;
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const {
    return getNodeToWorldTransform().apply(p);
}
Vec2 Node::convertToNodeSpace(const Vec2& p) const {
    return getWorldToNodeTransform().apply(p);
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    // Here p is measured from the anchor, not from the bottom-left corner: with the anchor at (20,
    // 10) points, (0, 0) stands for the node's own (20, 10).
    return convertToWorldSpace(p + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers this node's content size alone; children
    // that reach beyond it are not counted.
    return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height),
                         getNodeToParentTransform());
}

// --- actions ------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action) {
        // Under a node that is not running the action starts out paused, and onEnter resumes it.
        // The scheduling calls below pass !running_ for the same reason.
        actions().addAction(action, this, !running_);
    }
    return action;
}
void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ---------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}
void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(this, priority, !running_);
}
void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    scheduler().schedule(std::move(fn), this, interval, Scheduler::kRepeatForever, 0.0f, !running_,
                         key);
}
void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(fn), this, interval, repeat, delay, !running_, key);
}
void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // No repeats and an interval of 0: the callback runs a single time, once the delay has passed.
    scheduler().schedule(std::move(fn), this, 0.0f, 0, delay, !running_, key);
}
void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// --- life in the running scene -----------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added meanwhile is entered by insertChild.
    // The running_ test in the walk then keeps one that was removed and added again from being
    // entered twice.
    running_ = true;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    // A child may remove siblings in its onEnter.
    forEachChildAsNow(children_, [this](Node* child) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildAsNow(children_, [this](Node* child) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    });
}

void Node::onExit() {
    forEachChildAsNow(children_, [this](Node* child) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    });
    // The children have left by now, so a parent is still running during their onExit, the reverse
    // of onEnter.
    running_ = false;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::cleanup() {
    // Unlike onExit, which pauses, this removes actions, callbacks and event listeners for good,
    // here and in the whole subtree, whether the nodes are running or not.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : children_) {
        child->cleanup();
    }
}

// --- drawing ------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Returning here leaves out the whole subtree, so children of a hidden node are not drawn
    // whatever their own flag says.
    if (!visible_) {
        return;
    }
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    if (children_.empty()) {
        // A leaf (most sprites): nothing to sort or to walk.
        draw(renderer, transform);
        return;
    }
    visitWithChildren(renderer, transform);
}

void Node::visitWithChildren(Renderer& renderer, const AffineTransform& transform) {
    sortAllChildren();
    size_t i = 0;
    // The list is sorted, so the negative z orders come first and i carries on where this loop
    // stops: children at -1, 0 and 2 give -1, the node, 0, 2.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, transform);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::assignDrawOrder(uint64_t& counter) {
    // This walk must keep the order of visitWithChildren for the numbers to match what is drawn on
    // top. From a counter of 0, a node with children at z -1 and 0 gets 2, and the children 1 and
    // 3. Hidden nodes are numbered too.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->assignDrawOrder(counter);
    }
    drawOrder_ = ++counter;
    for (; i < children_.size(); ++i) {
        children_[i]->assignDrawOrder(counter);
    }
}

} // namespace engine
