// The node: the element of the scene graph.
//
// A node has a position (of its anchor point, in its parent's coordinates), an
// anchor point (a fraction of its content size), a content size, a scale per
// axis, a rotation in degrees (clockwise), a z-order among its siblings, a
// tag, visibility, a colour and an opacity. Visibility hides the whole
// subtree; colour and opacity apply to this node alone and do not cascade.
//
// Ownership: a parent retains its children; removing a child with cleanup
// stops its actions, schedules and listeners. Nodes are made by static
// factories and handed to the autorelease pool (see Ref). Game code keeps
// plain pointers to children; they stay valid while the child is attached.
//
// Actions and schedules belong to the Director's ActionManager and Scheduler;
// they only advance while the node is running (in the running scene).
//
// Transforms are cached. The node-to-parent transform (sine and cosine of
// the rotation) is computed again only after a setter changed position,
// anchor, size, scale or rotation; the node-to-world transform (the
// parent's world transform times this node's own) and its inverse only
// when this node's or an ancestor's changed, or the node moved to another
// parent. A node knows that from the stamp its parent's world transform
// carried when it was computed: every computation takes a new stamp from a
// process-wide counter, so no two share one and a node made at a freed
// one's address is never mistaken for it. Asking for a world transform
// walks up the parents comparing stamps, and multiplies only where
// something changed. So the geometry fields below are written through the
// setters only (subclasses included), which is what marks them changed.
// The transform a node is drawn with is kept the same way, by the DrawList
// (getDrawTransform, getDrawStamp).
//
// The engine's folders depend on each other one way, from core through
// files, render and scene up to the actions, scheduler, input and the
// Director. Node is the one place where the scene layer reaches up: a node
// runs actions, schedules callbacks and owns touch listeners, and its
// cleanup must stop all three, so Node.cpp calls the services that hold
// them (through the Director, which owns the one set of each). Nothing
// else in scene/ reaches past the Director's header.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class DrawList;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    /// Returns false on failure; subclasses call the base first.
    virtual bool init();

    // --- tree ---------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    /// Children in drawing order (z-order, then order of addition), once
    /// sorted; the order is settled before every draw and dispatch.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // --- geometry -----------------------------------------------------------
    virtual void setPosition(const Vec2& position) {
        position_ = position;
        toParentDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    /// The anchor point in points (anchor × content size).
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (callers that scale uniformly read this).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    /// Hiding or showing a node changes what is drawn: see getTreeGeneration.
    virtual void setVisible(bool visible) {
        if (visible != visible_) {
            visible_ = visible;
            treeChanged();
        }
    }
    bool isVisible() const { return visible_; }
    /// True if this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }

    /// Transform from this node's space to its parent's (cached; inline, as
    /// every drawn node asks for it in every frame).
    const AffineTransform& getNodeToParentTransform() const {
        return toParentDirty_ ? rebuildNodeToParentTransform() : toParent_;
    }
    /// The node-to-parent transform of a node with that geometry (position
    /// and anchor in points, rotation in degrees clockwise), computed as the
    /// node computes its own, bit for bit: for things drawn like nodes
    /// without being nodes (QuadBatch). An unrotated one needs no sine or
    /// cosine (they are exactly 1 and the signed zero there).
    static AffineTransform makeNodeToParentTransform(const Vec2& position,
                                                     const Vec2& anchorInPoints, float scaleX,
                                                     float scaleY, float rotation);
    /// From this node's space to the world's, and back (cached). The
    /// reference is valid until the next geometry change of this node or an
    /// ancestor.
    const AffineTransform& getNodeToWorldTransform() const;
    const AffineTransform& getWorldToNodeTransform() const;
    /// A point of this node's space (origin at the bottom-left of the
    /// content box) in world coordinates, and back.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// As above, with node points relative to the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// The content box transformed into the parent's coordinates.
    Rect getBoundingBox() const;

    // --- actions ------------------------------------------------------------
    /// Runs action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling ---------------------------------------------------------
    /// Calls update(dt) every frame while running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Calls fn every interval seconds (0: every frame) under key.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- life in the running scene -----------------------------------------
    /// Called when the node (or an ancestor) joins the running scene.
    virtual void onEnter();
    /// Called after the enter transition of the scene finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves the running scene.
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// Stops actions, schedules and input listeners of this subtree.
    virtual void cleanup();

    // --- drawing ------------------------------------------------------------
    /// Draws this subtree: children with z < 0, this node, the rest. The
    /// Director draws the running scene through a DrawList instead, which
    /// calls draw() of each node directly; so a subclass that overrides
    /// visit must call setVisitsOwnSubtree() to be visited there.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node alone with the given node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    /// Sorts the children by (z-order, order of addition) if needed.
    void sortAllChildren();

    /// The order of this node in the last draw (or dispatch); larger is drawn
    /// later, i.e. on top. Used to ask the top-most listener first.
    uint64_t getDrawOrder() const { return drawOrder_; }
    /// Numbers every node of the subtree in drawing order (without drawing).
    void assignDrawOrder(uint64_t& counter);

    /// A number that changes whenever any node of the process gains, loses
    /// or reorders children (z-order), is shown or hidden, or is destroyed:
    /// what a DrawList is built from. Geometry changes leave it alone.
    static uint64_t getTreeGeneration() { return treeGeneration_; }
    /// The node-to-world transform the DrawList drew this node with last,
    /// and its stamp: a new one, never 0, whenever that transform was
    /// multiplied anew (so a draw() handed this very transform with the
    /// stamp it saw last can skip comparing it); 0 before the first such
    /// draw and after any change of the node's own geometry. Valid while
    /// the node is in the drawn scene.
    const AffineTransform& getDrawTransform() const { return drawTransform_; }
    uint64_t getDrawStamp() const { return drawStamp_; }

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    Node();

protected:
    void setDrawOrder(uint64_t order) { drawOrder_ = order; }

    /// Marks the node-to-parent transform (and so every world transform
    /// below this node) changed.
    void transformChanged() { toParentDirty_ = true; }
    /// For a subclass whose visit does more than Node::visit (clips,
    /// transitions): call once, in the constructor or init. Such a node is
    /// visited, with its subtree, instead of being flattened into the
    /// DrawList, so its visit keeps working.
    void setVisitsOwnSubtree() {
        visitsOwnSubtree_ = true;
        treeChanged();
    }
    static void treeChanged() { ++treeGeneration_; }

    // Geometry: read freely, write through the setters (see the top).
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    bool visible_ = true;

private:
    friend class DrawList;

    void insertChild(Node* child, int z);
    /// Works the node-to-parent transform out anew.
    const AffineTransform& rebuildNodeToParentTransform() const;
    /// The rest of visit for a node with children, apart so that a leaf's
    /// visit stays small (no registers to save for the walk).
    void visitWithChildren(Renderer& renderer, const AffineTransform& transform);
    /// Brings the cached world transform up to date (and its ancestors').
    void updateWorldTransform() const;

    mutable AffineTransform toParent_;
    mutable AffineTransform toWorld_;
    mutable AffineTransform toNode_;
    mutable uint64_t worldStamp_ = 0;      // 0: never computed
    mutable uint64_t parentStampSeen_ = 0; // the parent's stamp then
    mutable const Node* worldParent_ = nullptr;
    mutable uint64_t inverseStamp_ = 0; // the world stamp toNode_ is of
    bool visitsOwnSubtree_ = false;

    // Kept by the DrawList (see getDrawTransform).
    AffineTransform drawTransform_;

    // Stamps of computed transforms (world and drawing): each computation
    // takes a new one, so no two share one.
    static inline uint64_t transformStamps_ = 0;
    static inline uint64_t treeGeneration_ = 1;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool running_ = false;
    bool childrenDirty_ = false;
    uint64_t arrival_ = 0;
    uint64_t drawOrder_ = 0;

    // What the DrawList reads of every node in every frame, last, so that
    // it shares cache lines with what a sprite or label reads then (their
    // prepared quad comes first among their own members).
protected:
    Color3B color_;
    uint8_t opacity_ = 255;
    /// How the DrawList draws the node: through the virtual draw, or, for
    /// the classes whose draw is final (Sprite, Label, and so every class
    /// derived from them), through that class's own inline check of its
    /// prepared quad, with no virtual call. Set by those classes'
    /// constructors only.
    enum class DrawKind : uint8_t { Virtual, Sprite, Label };
    DrawKind drawKind_ = DrawKind::Virtual;

private:
    mutable bool toParentDirty_ = true;
    mutable uint64_t drawStamp_ = 0;
    mutable uint64_t drawParentStamp_ = 0; // the parent's (or root's) stamp then
};

} // namespace engine
