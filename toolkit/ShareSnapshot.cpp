/*
 * Renders a detached node through a scene into an off-screen texture, then passes the callback on
 * with the texture's save. The checks that can fail come before the scene is touched, so an early
 * exit leaves no node attached to it; those exits report through the scheduler instead.
 */
#include "toolkit/ShareSnapshot.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <utility>

namespace plinkzar {

namespace {

// Queues the result instead of calling done directly, so the callback does not run inside save().
// An empty callback is dropped here, because calling an empty std::function throws.
void reportLater(ShareSnapshot::Callback done, bool ok, std::string path) {
    if (done) {
        engine::Director::getInstance().getScheduler().performInMainThread(
            [done = std::move(done), ok, path = std::move(path)] { done(ok, path); });
    }
}

} // namespace

void ShareSnapshot::save(engine::Node* scene, engine::Node* picture, const std::string& fileName,
                         Callback done) {
    const std::string path = engine::RenderTexture::fullPathForSave(fileName);
    if (scene == nullptr || picture == nullptr) {
        engine::log("Share picture: nothing to draw for %s", path.c_str());
        reportLater(std::move(done), false, path);
        return;
    }
    engine::RefPtr<engine::Node> keep(picture); // while it is drawn
    const engine::Size size = picture->getContentSize();
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    engine::RenderTexture* texture = engine::RenderTexture::create(width, height);
    if (texture == nullptr) {
        engine::log("Share picture: no %dx%d render texture for %s", width, height, path.c_str());
        reportLater(std::move(done), false, path);
        return;
    }
    // Offsetting by the anchor puts the lower-left corner at the origin: a 100x100 box anchored at
    // (50, 50) goes to (50, 50).
    const engine::Vec2 anchor = picture->getAnchorPointInPoints();
    picture->setPosition(anchor.x, anchor.y);
    scene->addChild(picture, kZOrder);
    texture->beginWithClear({0, 0, 0, 0});
    texture->visit(picture);
    texture->end();
    picture->removeFromParent();
    texture->saveToFile(fileName, std::move(done));
}

} // namespace plinkzar
