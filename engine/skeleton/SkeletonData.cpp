/*
 * Looks up the parts of a skeleton by name, checks data that a reader has filled in, and completes
 * it for drawing. The lookups scan their vectors from the front, so the first match wins, and
 * validate() uses findAttachment() to prove that attachment names resolve. A reader calls
 * validate() first and finish() only after it passes, because finish() may build a Skeleton over
 * this data and the indices must hold by then.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/core/Log.h"

#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

// Gives -1 for an unknown name, the same number that marks a root in BoneData::parent, so a caller
// resolving a parent has to treat it as an error itself.
int SkeletonData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    for (const Animation& a : animations) {
        if (a.name == animationName) {
            return &a;
        }
    }
    return nullptr;
}

// The slot has to match as well as the name, so two slots can each have an attachment called
// "arm". The pointer goes into skin and lasts only until that vector changes.
const RegionAttachment* SkeletonData::findAttachment(int slot,
                                                     const std::string& attachmentName) const {
    for (const SkinEntry& e : skin) {
        if (e.slot == slot && e.attachment.name == attachmentName) {
            return &e.attachment;
        }
    }
    return nullptr;
}

std::string SkeletonData::validate() const {
    auto finite = [](float v) { return std::isfinite(v); };
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        // Bone 0 can only be a root, and bone 3 may have a parent from -1 to 2. This rules out
        // cycles and lets one forward pass meet each parent before its children.
        if (b.parent < -1 || b.parent >= static_cast<int>(i)) {
            return "bone \"" + b.name + "\" has a parent that is not an earlier bone";
        }
        if (!finite(b.x) || !finite(b.y) || !finite(b.rotation) || !finite(b.scaleX) ||
            !finite(b.scaleY) || !finite(b.length)) {
            return "bone \"" + b.name + "\" has a value that is not a number";
        }
    }
    const int boneCount = static_cast<int>(bones.size());
    const int slotCount = static_cast<int>(slots.size());
    for (const SlotData& s : slots) {
        if (s.bone < 0 || s.bone >= boneCount) {
            return "slot \"" + s.name + "\" has no bone";
        }
    }
    for (const SkinEntry& e : skin) {
        const RegionAttachment& a = e.attachment;
        if (e.slot < 0 || e.slot >= slotCount) {
            return "attachment \"" + a.name + "\" has no slot";
        }
        if (!finite(a.x) || !finite(a.y) || !finite(a.rotation) || !finite(a.scaleX) ||
            !finite(a.scaleY) || !finite(a.width) || !finite(a.height) || a.width < 0 ||
            a.height < 0) {
            return "attachment \"" + a.name + "\" has a bad size or position";
        }
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].attachment.empty() &&
            !findAttachment(static_cast<int>(i), slots[i].attachment)) {
            return "slot \"" + slots[i].name + "\" shows the unknown attachment \"" +
                   slots[i].attachment + "\"";
        }
    }
    for (const Animation& anim : animations) {
        if (!finite(anim.duration) || anim.duration < 0) {
            return "animation \"" + anim.name + "\" has a bad duration";
        }
        for (const CurveTimeline& line : anim.curves) {
            // Colour keys act on slots and the other kinds on bones: with 5 bones and 2 slots,
            // target 3 passes for a rotation and fails for a colour.
            int limit = line.kind == CurveTimeline::Kind::Color ? slotCount : boneCount;
            if (line.target < 0 || line.target >= limit) {
                return "animation \"" + anim.name + "\" keys a missing bone or slot";
            }
            for (size_t k = 0; k < line.keys.size(); ++k) {
                const Keyframe& key = line.keys[k];
                // Equal times are allowed: 0, 0.5, 0.5 passes and 0.5, 0.4 does not. The finite
                // test is needed because a NaN makes both comparisons false and would slip
                // through.
                if (!finite(key.time) || key.time < 0 ||
                    (k > 0 && key.time < line.keys[k - 1].time)) {
                    return "animation \"" + anim.name + "\" has keys out of order";
                }
                for (float v : key.v) {
                    if (!finite(v)) {
                        return "animation \"" + anim.name + "\" has a value that is not a number";
                    }
                }
                const Curve& c = key.curve;
                // With both cx values in 0 to 1, a bezier from (0, 0) to (1, 1) never runs back in
                // time; cy is left free, so a value may overshoot.
                if (c.kind == Curve::Kind::Bezier &&
                    (!finite(c.cx1) || !finite(c.cy1) || !finite(c.cx2) || !finite(c.cy2) ||
                     c.cx1 < 0 || c.cx1 > 1 || c.cx2 < 0 || c.cx2 > 1)) {
                    return "animation \"" + anim.name + "\" has a bad curve";
                }
            }
        }
        for (const AttachmentTimeline& line : anim.attachments) {
            if (line.slot < 0 || line.slot >= slotCount) {
                return "animation \"" + anim.name + "\" keys a missing slot";
            }
            for (size_t k = 0; k < line.keys.size(); ++k) {
                const AttachmentKey& key = line.keys[k];
                if (!finite(key.time) || key.time < 0 ||
                    (k > 0 && key.time < line.keys[k - 1].time)) {
                    return "animation \"" + anim.name + "\" has keys out of order";
                }
                // An empty name shows nothing, so there is no attachment to look up.
                if (!key.name.empty() && !findAttachment(line.slot, key.name)) {
                    return "animation \"" + anim.name + "\" shows the unknown attachment \"" +
                           key.name + "\"";
                }
            }
        }
    }
    return {};
}

void SkeletonData::finishAndReport(const std::string& nameForLog) {
    std::string missing = finish();
    if (!missing.empty()) {
        log("skeleton %s: the atlas has no region \"%s\"; it is not drawn", nameForLog.c_str(),
            missing.c_str());
    }
}

std::string SkeletonData::finish() {
    std::string missing;
    if (atlas) {
        for (SkinEntry& e : skin) {
            RegionAttachment& a = e.attachment;
            const AtlasRegion* region = atlas->findRegion(a.path);
            if (!region && missing.empty()) {
                missing = a.path;
            }
            // Runs for a missing region too, with null and an empty size, and the loop goes on so
            // that later attachments are still bound.
            a.bindRegion(region, region ? atlas->getPagePixelSize(region->page) : Size{});
        }
    }
    // One side of zero is enough to count as empty: bounds of 100 by 0 are computed again from the
    // setup pose.
    if (bounds.size.width <= 0 || bounds.size.height <= 0) {
        Skeleton pose(*this);
        bounds = pose.computeBounds();
    }
    return missing;
}

} // namespace engine
