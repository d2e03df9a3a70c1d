// The running scene's nodes flattened into the order they are drawn in, so
// that a frame walks two flat arrays instead of recursing through the tree
// with a virtual visit per node.
//
// Two lists are kept: the flattened nodes that have children, in tree
// order (a parent before its children), for the transform pass, and the
// drawing steps in drawing order (children with z < 0, the node, the
// rest), for the drawing pass. Both are built again only when the tree's
// structure, a z-order or a visibility changed anywhere
// (Node::getTreeGeneration) or the root is another; moving nodes costs no
// rebuild.
//
// The transform pass brings the parents' transforms up to date; a leaf's
// (most nodes) is brought up to date in its drawing step, just before it is
// drawn, so a leaf is touched once a frame. Each node's node-to-world
// transform for drawing is kept behind its dirty flag: it is multiplied
// again (the parent's times the node's own, the very product a recursive
// visit takes, so the bits are the same) only when the node's own transform
// or its parent's changed, and every new one takes a new stamp
// (Node::getDrawStamp), which lets a sprite tell in one comparison that its
// prepared quad still fits (PreparedQuad).
//
// A node that overrides visit (a clip, a transition) says so with
// Node::setVisitsOwnSubtree; it is one step of the list, called through its
// visit with its parent's transform, and its subtree is drawn the recursive
// way. Sprites and labels (most steps) are drawn through their inline
// check of the prepared quad (Node::DrawKind), every other node through its
// virtual draw. Nodes are not retained: the list holds plain pointers, valid
// because any removal or destruction of a node bumps the generation, and a
// list of another generation is never walked. The drawing pass does not
// expect draw() to change the tree (nothing in the engine does).
#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;
class Renderer;

class DrawList {
public:
    /// Draws root's subtree as Node::visit(renderer, rootTransform) would,
    /// pixel for pixel. root may be null (draws nothing).
    void draw(Node* root, Renderer& renderer, const AffineTransform& rootTransform);
    /// Forgets the nodes (call before the tree they came from goes away
    /// without a generation change, e.g. at a reset).
    void clear();

private:
    struct Link {
        Node* node;
        const Node* parent; // null: the root
    };
    struct Step {
        enum class Kind : uint8_t {
            Sprite, // draw the node alone with its own draw transform: a
            Label,  // sprite or a label through its inline check,
            Draw,   // any other node through its draw,
            Visit,  // or visit it (it draws its own subtree)
        };
        Node* node;
        const Node* parent; // null: the root
        Kind kind;
    };

    /// How many steps ahead the drawing pass asks for a node's memory: the
    /// nodes lie apart on the heap, and a frame's rasterising in between
    /// leaves none of them in the cache.
    static constexpr size_t kPrefetchAhead = 4;
    static void prefetchDrawState(const Node* node);

    void rebuild(Node* root);
    void collect(Node* node, const Node* parent);
    static Step::Kind drawKind(const Node* node);
    void updateTransforms();
    /// Brings node's draw transform up to date (its parent's is).
    void refresh(Node* node, const Node* parent) const;

    std::vector<Link> links_;
    std::vector<Step> steps_;
    Node* root_ = nullptr;
    uint64_t generation_ = 0; // 0: never built
    AffineTransform rootTransform_;
    uint64_t rootStamp_ = 0;
};

} // namespace engine
