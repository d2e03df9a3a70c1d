// Skeleton data: the setup pose of a skeleton (bones, slots, the region
// attachments of its default skin) and its named animations, as read from a
// skeleton file by SkeletonJson or SkeletonBinary.
//
// Immutable once read, and shared: every Skeleton (pose) and every
// SkeletonAnimation node built over it holds a std::shared_ptr, so a cache
// may hand the same data to many nodes, and a node never frees data that
// others still use. The data in turn holds its Atlas (attachments point at
// its regions). Indices (a bone's parent, a slot's bone, timeline targets)
// are checked by validate(), which both readers call; everything else may
// trust them.
//
// Coordinates are skeleton units, y up; rotations are degrees
// counter-clockwise. Bones are ordered parents first.
#pragma once

#include "engine/core/Types.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone, -1 for a root
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    bool operator==(const BoneData&) const = default;
};

struct SlotData {
    enum class Blend : unsigned char { Normal = 0, Additive = 1 };
    std::string name;
    int bone = 0;
    Color4B color;
    std::string attachment; // shown in the setup pose; empty: none
    Blend blend = Blend::Normal;
    bool operator==(const SlotData&) const = default;
};

/// A region attachment of the default skin, with the slot it belongs to.
struct SkinEntry {
    int slot = 0;
    RegionAttachment attachment;
    bool operator==(const SkinEntry&) const = default;
};

class SkeletonData {
public:
    std::string name; // for log lines: the file it came from
    /// Bounds of the setup pose in skeleton units (x, y: bottom-left).
    Rect bounds;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots; // in drawing order
    std::vector<SkinEntry> skin;
    std::vector<Animation> animations;
    std::shared_ptr<Atlas> atlas; // may be null (data read without pictures)

    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    const Animation* findAnimation(const std::string& animationName) const;
    /// The attachment of that name in the slot's skin entries, or null.
    const RegionAttachment* findAttachment(int slot, const std::string& attachmentName) const;

    /// Checks every index and name reference and that keys are sorted, and
    /// that setup attachments exist. Returns the first problem, or "".
    std::string validate() const;
    /// Binds every attachment to its atlas region (when there is an atlas)
    /// and fills `bounds` from the setup pose when it is empty. Returns the
    /// name of the first region missing from the atlas, or "".
    std::string finish();
    /// finish(), and one log line naming a region the atlas lacks (the
    /// attachment is then not drawn); nameForLog names the skeleton file.
    void finishAndReport(const std::string& nameForLog);

    /// Same stored content (the name aside).
    bool sameContent(const SkeletonData& o) const {
        return bounds == o.bounds && bones == o.bones && slots == o.slots && skin == o.skin &&
               animations == o.animations;
    }
};

} // namespace engine
