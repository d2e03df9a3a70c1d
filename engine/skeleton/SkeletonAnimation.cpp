/*
 * Joins three parts into one scene node: shared skeleton data, an AnimationState that tracks time,
 * and a Skeleton that holds the resulting pose. Both factories end in initWithData, which accepts
 * null data and then leaves the node without a skeleton. Calls that change the tracks or move time
 * finish with refreshPose, so the pose matches the state when draw reads it. draw changes neither;
 * it turns the visible slots into batches of textured triangles.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace engine {

// Null data still yields a node; null comes back only when init itself fails. The node is
// autoreleased after that check, so a failed one can be deleted directly.
SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<SkeletonData> data) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithData(std::move(data))) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                     const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithFile(skeletonFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SkeletonAnimation::initWithData(std::shared_ptr<SkeletonData> data) {
    if (!Node::init()) {
        return false;
    }
    data_ = std::move(data);
    if (data_) {
        // Passing a shared pointer selects the constructor that keeps the data alive and copies
        // the setup slots, so the data's slot colours and attachments should be final by now.
        skeleton_.emplace(std::shared_ptr<const SkeletonData>(data_));
        const Rect& b = data_->bounds;
        setContentSize(b.size);
        // Puts the anchor on the skeleton's origin: bounds starting at (-50, 0) with size 100 by
        // 200 give (0.5, 0). The size test avoids dividing by zero when the bounds are empty.
        setAnchorPoint(b.size.width > 0 && b.size.height > 0
                           ? Vec2(-b.origin.x / b.size.width, -b.origin.y / b.size.height)
                           : Vec2(0, 0));
    }
    scheduleUpdate();
    return true;
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                     float scale) {
    std::shared_ptr<SkeletonData> data;
    // If the atlas fails, the skeleton file is not read at all. Null data then goes on to
    // initWithData, which makes an empty node and still reports success.
    if (auto atlas = Atlas::createFromFile(atlasFile)) {
        // The suffix test is case-sensitive, and the length check keeps the subtraction from
        // wrapping round on short names.
        bool compact = skeletonFile.size() >= 5 &&
                       skeletonFile.compare(skeletonFile.size() - 5, 5, ".skel") == 0;
        data = compact ? SkeletonBinary::readFile(skeletonFile, atlas, scale)
                       : SkeletonJson::readFile(skeletonFile, atlas, scale);
    }
    return initWithData(std::move(data));
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!data_) {
        return false;
    }
    const Animation* animation = data_->findAnimation(name);
    if (!animation) {
        log("skeleton %s: no animation \"%s\"", data_->name.c_str(), name.c_str());
        return false;
    }
    bool ok = state_.setAnimation(track, animation, loop);
    // Posing at once lets a draw that comes before the next update show the new state. It runs
    // even if the track was refused.
    refreshPose();
    return ok;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!data_) {
        return false;
    }
    const Animation* animation = data_->findAnimation(name);
    if (!animation) {
        log("skeleton %s: no animation \"%s\"", data_->name.c_str(), name.c_str());
        return false;
    }
    bool ok = state_.addAnimation(track, animation, loop, delay);
    refreshPose();
    return ok;
}

void SkeletonAnimation::clearTracks() {
    state_.clearTracks();
    refreshPose();
}

void SkeletonAnimation::clearTrack(int track) {
    state_.clearTrack(track);
    refreshPose();
}

const TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    return state_.getCurrent(track);
}

void SkeletonAnimation::advance(float dt) {
    if (!data_) {
        return;
    }
    state_.update(dt * timeScale_);
    refreshPose();
}

void SkeletonAnimation::update(float dt) {
    advance(dt);
}

void SkeletonAnimation::refreshPose() {
    if (skeleton_) {
        state_.apply(*skeleton_);
    }
}

// Slots are drawn in array order, so later ones cover earlier ones. Batching joins neighbours only
// and leaves that order intact.
void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!skeleton_ || opacity_ == 0 || !data_->atlas) {
        return;
    }
    const SkeletonData& data = *data_;
    const Vec2 origin = data.bounds.origin;

    // Consecutive slots on the same page with the same blending go out as
    // one batch of triangles.
    std::vector<Renderer::Vertex> vertices;
    std::vector<int> indices;
    int batchPage = -1;
    SlotData::Blend batchBlend = SlotData::Blend::Normal;
    // Sends the collected triangles under the current batchPage and batchBlend, so it must run
    // before either changes. The first call finds no indices and returns before page -1 is used.
    auto flush = [&]() {
        if (indices.empty()) {
            return;
        }
        Texture2D* texture = data.atlas->getPageTexture(batchPage);
        if (texture) {
            SDL_Texture* sdl = texture->getSDLTexture();
            bool additive = batchBlend == SlotData::Blend::Additive;
            if (additive) {
                SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_ADD);
            }
            renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()));
            // The blend mode belongs to the texture, not to the draw call, so it is put back for
            // whatever uses this page next.
            if (additive) {
                SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
            }
        }
        vertices.clear();
        indices.clear();
    };

    const auto& slots = skeleton_->getSlots();
    const auto& bones = skeleton_->getBones();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Skeleton::SlotPose& slot = slots[i];
        const RegionAttachment* a = slot.attachment;
        if (!a || !a->region) {
            continue;
        }
        const SlotData& slotData = data.slots[i];
        // Invisible slots are skipped before the batch test, so one on another page does not split
        // a batch.
        float alpha = slot.color[3] * (a->color.a / 255.0f) * (opacity_ / 255.0f);
        if (alpha <= 0) {
            continue;
        }
        if (a->region->page != batchPage || slotData.blend != batchBlend) {
            flush();
            batchPage = a->region->page;
            batchBlend = slotData.blend;
        }
        // Multiplies slot, attachment and node colour as fractions, then clamps and rounds: 0.5
        // with two full 255 values is 127.5, stored as 128.
        auto channel = [](float slotValue, uint8_t attachment, uint8_t node) {
            float v = slotValue * (attachment / 255.0f) * (node / 255.0f);
            return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
        };
        Color4B color{channel(slot.color[0], a->color.r, color_.r),
                      channel(slot.color[1], a->color.g, color_.g),
                      channel(slot.color[2], a->color.b, color_.b),
                      static_cast<uint8_t>(std::lround(std::fmin(alpha, 1.0f) * 255))};
        const AffineTransform& world = bones[slotData.bone].world;
        int base = static_cast<int>(vertices.size());
        for (int c = 0; c < 4; ++c) {
            // Subtracting the bounds' origin moves the point from skeleton space to the node's
            // content space, whose corner is (0, 0). This matches the anchor set in initWithData:
            // with an origin of (-50, 0), the skeleton's own origin lands at (50, 0).
            Vec2 p = world.apply(a->corners[c]) - origin;
            vertices.push_back({transform.apply(p), color, a->uvs[c]});
        }
        // Two triangles share the edge between corners 1 and 2. For the second quad of a batch
        // base is 4, giving 4, 5, 6 and 6, 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(base + k);
        }
    }
    // The last batch has no following change of page or blending to send it.
    flush();
}

} // namespace engine
