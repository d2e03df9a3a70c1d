/*
 * Turns the fixed setup values in SkeletonData into a pose that can change every frame. Bones and
 * slots sit in vectors parallel to the data's, so an index means the same bone or slot in both.
 * The apply functions write local values only; updateWorldTransform turns the bones' values into
 * matrices, and computeBounds reads those. The working order is therefore setToSetupPose, the
 * apply calls, updateWorldTransform, then reading. Until that third step the matrices still
 * describe the previous pose.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// setToSetupPose runs while setupKept_ is still false, so it reads the slots from the data. Only
// then are the results copied aside and the flag raised; raised earlier, it would copy the default
// white and null attachments over the slots.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : keep_(std::move(data)), data_(keep_.get()) {
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    setToSetupPose();
    for (SlotPose& p : slots_) {
        std::copy(p.color, p.color + 4, p.setupColor);
        p.setupAttachment = p.attachment;
    }
    setupKept_ = true;
    updateWorldTransform();
}

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
    // The sizes are fixed here and later loops index the data by them, so the data must not lose
    // bones or slots while the pose lives.
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    setToSetupPose();
    updateWorldTransform();
}

// Bones are read from the data in either mode; only the slots can come from the kept copy. World
// matrices are left as they were.
void Skeleton::setToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        BonePose& p = bones_[i];
        p.x = b.x;
        p.y = b.y;
        p.rotation = b.rotation;
        p.scaleX = b.scaleX;
        p.scaleY = b.scaleY;
    }
    if (setupKept_) {
        for (SlotPose& p : slots_) {
            std::copy(p.setupColor, p.setupColor + 4, p.color);
            p.attachment = p.setupAttachment;
        }
        return;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& s = data_->slots[i];
        SlotPose& p = slots_[i];
        p.color[0] = s.color.r / 255.0f;
        p.color[1] = s.color.g / 255.0f;
        p.color[2] = s.color.b / 255.0f;
        p.color[3] = s.color.a / 255.0f;
        p.attachment = s.attachment.empty()
                           ? nullptr
                           : data_->findAttachment(static_cast<int>(i), s.attachment);
    }
}

void Skeleton::updateWorldTransform() {
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& p = bones_[i];
        float cs = std::cos(p.rotation * kRadians);
        float sn = std::sin(p.rotation * kRadians);
        // Scale acts before rotation, and the position is added last. With rotation 90 and scaleX
        // 2 the x axis becomes (0, 2), so a bone-space point (1, 0) lands 2 units above the bone's
        // origin.
        AffineTransform local{cs * p.scaleX, sn * p.scaleX, -sn * p.scaleY,
                              cs * p.scaleY, p.x,           p.y};
        int parent = data_->bones[i].parent;
        // validate() guarantees parent < i, so the parent is already done.
        p.world = parent >= 0 ? bones_[parent].world * local : local;
    }
}

// The angle is an offset from the setup pose, not from the current value, so repeated calls do not
// add up: setup 30 with degrees 15 gives 45 each time.
void Skeleton::applyBoneRotate(int bone, float degrees) {
    if (bone >= 0 && bone < static_cast<int>(bones_.size())) {
        bones_[bone].rotation = data_->bones[bone].rotation + degrees;
    }
}

void Skeleton::applyBoneTranslate(int bone, float x, float y) {
    if (bone >= 0 && bone < static_cast<int>(bones_.size())) {
        bones_[bone].x = data_->bones[bone].x + x;
        bones_[bone].y = data_->bones[bone].y + y;
    }
}

// The arguments are factors on the setup scale: setup 2 with x 1.5 gives 3, and 1 restores the
// setup value.
void Skeleton::applyBoneScale(int bone, float x, float y) {
    if (bone >= 0 && bone < static_cast<int>(bones_.size())) {
        bones_[bone].scaleX = data_->bones[bone].scaleX * x;
        bones_[bone].scaleY = data_->bones[bone].scaleY * y;
    }
}

// Unlike the bone functions this replaces the value outright, without mixing in the setup colour.
void Skeleton::applySlotColor(int slot, const float rgba[4]) {
    if (slot >= 0 && slot < static_cast<int>(slots_.size())) {
        for (int k = 0; k < 4; ++k) {
            slots_[slot].color[k] = std::clamp(rgba[k], 0.0f, 1.0f);
        }
    }
}

void Skeleton::applySlotAttachment(int slot, const std::string& name) {
    if (slot >= 0 && slot < static_cast<int>(slots_.size())) {
        slots_[slot].attachment = name.empty() ? nullptr : data_->findAttachment(slot, name);
    }
}

Rect Skeleton::computeBounds() const {
    // The limits start inverted, so the first corner replaces all four of them.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    bool any = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const RegionAttachment* a = slots_[i].attachment;
        if (!a) {
            continue;
        }
        const AffineTransform& world = bones_[data_->slots[i].bone].world;
        // The whole rectangle, not only the packed part: bounds describe the
        // artwork's frame, independent of how the atlas stripped it.
        float hw = a->width * 0.5f, hh = a->height * 0.5f;
        float radians = a->rotation * 3.14159265358979f / 180.0f;
        float cs = std::cos(radians), sn = std::sin(radians);
        // All four corners are needed, because after rotation any of them may be the outermost. A
        // 20 by 10 rectangle turned by 90 degrees sends corner (10, 5) to (-5, 10), giving a box
        // 10 wide and 20 high.
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
        for (const Vec2& l : local) {
            float lx = l.x * a->scaleX, ly = l.y * a->scaleY;
            Vec2 p = world.apply({a->x + lx * cs - ly * sn, a->y + lx * sn + ly * cs});
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
            any = true;
        }
    }
    // Without this the inverted starting limits would come out as a huge negative size.
    if (!any) {
        return {};
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
