// A pose of a skeleton: the current local transform of every bone, the
// world transforms derived from them, and the colour and attachment of every
// slot. Animations write into it (Animation::apply); drawing reads from it.
//
// The pose is rebuilt from the setup pose before each application of the
// animations, so a bone that the current animation does not key shows its
// setup pose, whatever an earlier animation did to it.
//
// The setup slots (colours and attachments) of shared data are worked out
// once, when the pose is made, and kept beside each slot's pose (no memory
// of their own) to be copied from then on: shared data no longer changes,
// while data still being finished is read afresh each time.
//
// "World" here is skeleton space: the space of the root bones' parent, in
// skeleton units, y up. The node that draws the skeleton maps it further.
#pragma once

#include "engine/core/Types.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Skeleton {
public:
    struct BonePose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        AffineTransform world; // bone space to skeleton space
    };
    struct SlotPose {
        float color[4] = {1, 1, 1, 1}; // red, green, blue, alpha 0..1
        const RegionAttachment* attachment = nullptr;
        // The setup pose's colour and attachment, kept when the data is
        // shared (see setupKept_).
        float setupColor[4] = {1, 1, 1, 1};
        const RegionAttachment* setupAttachment = nullptr;
    };

    /// A pose over shared data, which it keeps alive. Starts in the setup
    /// pose with world transforms computed.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    /// A pose over data that the caller keeps alive for the pose's life
    /// (used while the data is being finished).
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& getData() const { return *data_; }
    void setToSetupPose();
    /// Computes the world transform of every bone from the local poses.
    void updateWorldTransform();

    // Used by Animation::apply; out-of-range indices are ignored.
    void applyBoneRotate(int bone, float degrees);
    void applyBoneTranslate(int bone, float x, float y);
    void applyBoneScale(int bone, float x, float y);
    void applySlotColor(int slot, const float rgba[4]);
    void applySlotAttachment(int slot, const std::string& name);

    const std::vector<BonePose>& getBones() const { return bones_; }
    const std::vector<SlotPose>& getSlots() const { return slots_; }

    /// The bounding box, in skeleton space, of the attachments shown (with
    /// the world transforms as last computed); an empty rect when none.
    Rect computeBounds() const;

private:
    std::shared_ptr<const SkeletonData> keep_;
    const SkeletonData* data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    bool setupKept_ = false; // false: the data may still change
};

} // namespace engine
