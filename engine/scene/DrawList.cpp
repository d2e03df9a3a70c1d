#include "engine/scene/DrawList.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

void DrawList::clear() {
    links_.clear();
    steps_.clear();
    root_ = nullptr;
    generation_ = 0;
}

inline void DrawList::prefetchDrawState(const Node* node) {
    // The node's last members and the two cache lines from there: its draw
    // stamps and, for a sprite or a label, the prepared quad after them.
    const char* state = reinterpret_cast<const char*>(&node->toParentDirty_);
    __builtin_prefetch(state);
    __builtin_prefetch(state + 64);
}

void DrawList::draw(Node* root, Renderer& renderer, const AffineTransform& rootTransform) {
    if (root != root_ || generation_ != Node::getTreeGeneration()) {
        rebuild(root);
    }
    if (rootStamp_ == 0 || !sameBits(rootTransform, rootTransform_)) {
        rootTransform_ = rootTransform;
        rootStamp_ = ++Node::transformStamps_;
    }
    updateTransforms();
    // The steps end in kPrefetchAhead copies of the last one, asked for
    // ahead but not drawn (see rebuild).
    const Step* const steps = steps_.data();
    const size_t count = steps_.empty() ? 0 : steps_.size() - kPrefetchAhead;
    for (size_t i = 0; i < count; ++i) {
        prefetchDrawState(steps[i + kPrefetchAhead].node);
        const Step& step = steps[i];
        switch (step.kind) {
        case Step::Kind::Sprite:
            refresh(step.node, step.parent);
            static_cast<Sprite*>(step.node)->drawOwn(renderer);
            break;
        case Step::Kind::Label:
            refresh(step.node, step.parent);
            static_cast<Label*>(step.node)->drawOwn(renderer);
            break;
        case Step::Kind::Draw:
            refresh(step.node, step.parent);
            step.node->draw(renderer, step.node->drawTransform_);
            break;
        case Step::Kind::Visit:
            step.node->visit(renderer, step.parent ? step.parent->drawTransform_ : rootTransform_);
            break;
        }
    }
}

inline void DrawList::refresh(Node* node, const Node* parent) const {
    const uint64_t parentStamp = parent ? parent->drawStamp_ : rootStamp_;
    // A change of the node's own geometry clears drawParentStamp_ (and
    // stamps are never 0), so this one comparison covers it too.
    if (!node->toParentDirty_ && node->drawParentStamp_ == parentStamp) {
        return;
    }
    const AffineTransform& parentTransform = parent ? parent->drawTransform_ : rootTransform_;
    node->drawTransform_ = parentTransform * node->getNodeToParentTransform();
    node->drawParentStamp_ = parentStamp;
    node->drawStamp_ = ++Node::transformStamps_;
}

void DrawList::updateTransforms() {
    for (const Link& link : links_) {
        refresh(link.node, link.parent);
    }
}

void DrawList::rebuild(Node* root) {
    links_.clear();
    steps_.clear();
    root_ = root;
    generation_ = Node::getTreeGeneration();
    if (root) {
        collect(root, nullptr);
    }
    // So that the drawing pass asks for the memory of the step
    // kPrefetchAhead on without checking where the list ends.
    if (!steps_.empty()) {
        const Step last = steps_.back();
        steps_.insert(steps_.end(), kPrefetchAhead, last);
    }
}

DrawList::Step::Kind DrawList::drawKind(const Node* node) {
    switch (node->drawKind_) {
    case Node::DrawKind::Sprite:
        return Step::Kind::Sprite;
    case Node::DrawKind::Label:
        return Step::Kind::Label;
    case Node::DrawKind::Virtual:
        break;
    }
    return Step::Kind::Draw;
}

void DrawList::collect(Node* node, const Node* parent) {
    // What Node::visit skips or draws, in the order it does.
    if (!node->visible_) {
        return;
    }
    if (node->visitsOwnSubtree_) {
        steps_.push_back({node, parent, Step::Kind::Visit});
        return;
    }
    if (node->children_.empty()) {
        steps_.push_back({node, parent, drawKind(node)});
        return;
    }
    links_.push_back({node, parent});
    node->sortAllChildren();
    const std::vector<Node*>& children = node->children_;
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        collect(children[i], node);
    }
    steps_.push_back({node, parent, drawKind(node)});
    for (; i < children.size(); ++i) {
        collect(children[i], node);
    }
}

} // namespace engine
