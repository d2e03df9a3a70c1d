/*
 * Sizes a root node to the Director's window size, read once at init, and anchors it bottom-left.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAndInit<Scene>();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    Node::setAnchorPoint({0, 0});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace engine
