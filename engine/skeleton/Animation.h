// An animation of a skeleton: timelines of keyframes, each changing one
// property of one bone or slot over time.
//
// Timeline kinds and what a key's values mean:
//   Rotate     v[0] degrees added to the bone's setup rotation
//   Translate  v[0], v[1] added to the bone's setup position
//   Scale      v[0], v[1] multiplying the bone's setup scale
//   Color      v[0..3] red, green, blue, alpha (0..1) of the slot, absolute
//   Attachment the slot shows the named attachment (empty name: none)
//
// Between two keys the value follows the first key's curve: linear,
// stepped (holds until the next key), or a cubic bezier through (0,0),
// (cx1,cy1), (cx2,cy2), (1,1) that maps the fraction of time to the fraction
// of value. Rotations take the short way round. Before the first key a
// timeline leaves the setup pose; after the last it holds the last key.
//
// apply() writes onto a pose that starts from the setup pose each frame (see
// Skeleton), so an animation only ever says how it differs from the setup.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

struct Curve {
    enum class Kind : unsigned char { Linear = 0, Stepped = 1, Bezier = 2 };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    /// The value fraction at time fraction t (0..1).
    float apply(float t) const;
    /// out[k] = curves[k]->apply(t[k]) for k below n, to the bit: beziers
    /// four at a time in lockstep (the same operations in the same order in
    /// each lane), the rest one by one. The pointers are read only here.
    static void applyAll(const Curve* const* curves, const float* t, float* out, size_t n);
    bool operator==(const Curve&) const = default;
};

struct Keyframe {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    Curve curve;
    bool operator==(const Keyframe& o) const {
        return time == o.time && v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] &&
               v[3] == o.v[3] && curve == o.curve;
    }
};

/// The key a timeline found last: a hint for the next look-up, checked
/// before it is used, so it never changes an answer. Posing is single-
/// threaded (as the rest of the skeleton code); equal for any two timelines,
/// as it is no part of the data.
struct KeyHint {
    mutable int index = 0;
    bool operator==(const KeyHint&) const { return true; }
};

struct CurveTimeline {
    enum class Kind : unsigned char { Rotate = 0, Translate = 1, Scale = 2, Color = 3 };
    Kind kind = Kind::Rotate;
    int target = 0;             // bone index (rotate, translate, scale) or slot index (color)
    std::vector<Keyframe> keys; // sorted by time
    KeyHint hint;
    bool operator==(const CurveTimeline&) const = default;
};

struct AttachmentKey {
    float time = 0;
    std::string name; // empty: no attachment
    bool operator==(const AttachmentKey&) const = default;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys; // sorted by time
    KeyHint hint;
    bool operator==(const AttachmentTimeline&) const = default;
};

class Animation {
public:
    std::string name;
    float duration = 0; // seconds: the time of the last key of any timeline
    std::vector<CurveTimeline> curves;
    std::vector<AttachmentTimeline> attachments;

    /// Poses the skeleton at `time` seconds into the animation; a looping
    /// animation wraps the time, a one-shot one holds its end.
    void apply(Skeleton& skeleton, float time, bool loop) const;

    bool operator==(const Animation&) const = default;
};

} // namespace engine
