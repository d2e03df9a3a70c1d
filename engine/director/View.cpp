/*
 * Makes views that copy the Director's frame size at creation, so a later change there does not
 * reach them, and records the design size and policy a game sets.
 */
#include "engine/director/View.h"

#include "engine/director/Director.h"

namespace engine {

View* View::create(const std::string& name) {
    const Size frame = Director::getInstance().getWinSize();
    if (frame.width <= 0 || frame.height <= 0) {
        return nullptr;
    }
    View* view = new View();
    view->name_ = name;
    view->frameSize_ = frame;
    view->designSize_ = frame;
    view->autorelease();
    return view;
}

void View::setDesignResolutionSize(const Size& size, ResolutionPolicy policy) {
    designSize_ = size;
    policy_ = policy;
}

} // namespace engine
