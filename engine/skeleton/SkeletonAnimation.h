// A node that shows a skeleton and plays its animations.
//
// Built over shared SkeletonData (from a cache: the node holds a shared
// reference, so destroying nodes never frees data a cache or another node
// still uses) or from a skeleton file plus an atlas file, in which case the
// node is the only holder of what it loaded. A file ending in ".skel" is
// read as the compact form (SkeletonBinary), anything else as JSON.
//
// A skeleton or atlas that cannot be read gives one log line (from the
// reader) and a node that is valid but empty: it draws nothing and ignores
// every animation call, so callers need no check.
//
// Geometry: the content size is the setup pose's bounds, and the anchor
// point is set so that the node's position is the skeleton's origin (the
// root bones' parent space). Scale, rotation, colour and opacity apply as
// for any node; colour and opacity multiply every slot's colour.
//
// Time: the node advances its animations every frame while it is running
// (update(dt) from its per-frame schedule), and advance(dt) moves them by
// hand, both multiplied by the time scale. Track 0 is the one games use;
// higher tracks are drawn over it.
#pragma once

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class SkeletonAnimation : public Node {
public:
    /// A node over shared data; null data gives an empty node.
    static SkeletonAnimation* createWithData(std::shared_ptr<SkeletonData> data);
    /// A node over data read from files (names resolved through FileUtils,
    /// or full paths), read at `scale`.
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile,
                                             const std::string& atlasFile, float scale = 1);

    bool initWithData(std::shared_ptr<SkeletonData> data);
    bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    /// Plays the named animation on the track from its start, dropping what
    /// the track played or had queued. False when the node is empty, the
    /// name is unknown (logged) or the track is out of range.
    bool setAnimation(int track, const std::string& name, bool loop);
    /// Queues the named animation after the track's last entry; see
    /// AnimationState for `delay`. False as for setAnimation.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    /// The animation playing on a track, or null.
    const TrackEntry* getCurrent(int track = 0) const;

    /// Moves the animations on by dt seconds × the time scale and poses
    /// the skeleton. advance(0) poses it without moving time.
    void advance(float dt);
    void update(float dt) override;
    /// Multiplies the speed of every track; 1 is normal speed, 0 stops.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// The shared data, or null for an empty node.
    const std::shared_ptr<SkeletonData>& getSkeletonData() const { return data_; }
    bool isEmpty() const { return !data_; }
    /// The current pose (null for an empty node).
    const Skeleton* getSkeleton() const { return skeleton_ ? &*skeleton_ : nullptr; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    /// Prefer the factories; the constructor leaves the object uninitialised.
    SkeletonAnimation() = default;

private:
    void refreshPose();

    std::shared_ptr<SkeletonData> data_;
    std::optional<Skeleton> skeleton_;
    AnimationState state_;
    float timeScale_ = 1;
};

} // namespace engine
