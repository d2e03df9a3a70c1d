// Which animations play on a skeleton: numbered tracks, each with a current
// entry and a queue of entries to follow.
//
// Tracks are applied in order of their number onto the setup pose, so a
// higher track overrides what a lower one keys. An entry plays once (and
// then holds its last frame) or loops. A queued entry starts `delay` seconds
// after the entry before it started; a delay of 0 or less means "when the
// entry before it reaches its end, plus delay" (for a looping one, the end
// of its first pass). The time past that moment carries over into the new
// entry, so a queue plays without drift at any frame rate. There is no
// cross-fading between entries: the switch is immediate.
//
// update() only moves time; apply() poses a skeleton. Times are seconds of
// animation time (the node applies its time scale before calling update).
#pragma once

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skeleton.h"

#include <deque>
#include <vector>

namespace engine {

struct TrackEntry {
    const Animation* animation = nullptr; // points into the skeleton data
    bool loop = false;
    float delay = 0; // start, relative to the start of the entry before it
    float time = 0;  // seconds into the animation (negative: not yet begun)

    /// True once a one-shot entry has played to its end, or a looping one
    /// has finished its first pass.
    bool isComplete() const { return animation && time >= animation->duration; }
};

class AnimationState {
public:
    /// More tracks than any animation needs; higher numbers are refused.
    static constexpr int kMaxTracks = 16;

    /// Replaces the track's current entry and empties its queue. False (and
    /// nothing changes) for a track outside 0..kMaxTracks-1 or no animation.
    bool setAnimation(int track, const Animation* animation, bool loop);
    /// Queues an entry after the last one of the track; on an empty track it
    /// becomes current at once and begins after `delay` (when positive).
    /// False as for setAnimation.
    bool addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    /// Advances every track by dt seconds and moves on through the queues.
    void update(float dt);
    /// Poses the skeleton: setup pose, then every track, then world
    /// transforms.
    void apply(Skeleton& skeleton) const;

    /// The current entry of a track, or null.
    const TrackEntry* getCurrent(int track) const;
    size_t getQueuedCount(int track) const;

private:
    struct Track {
        bool active = false;
        TrackEntry current;
        std::deque<TrackEntry> queue;
    };
    std::vector<Track> tracks_;
};

} // namespace engine
