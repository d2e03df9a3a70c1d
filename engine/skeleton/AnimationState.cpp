/*
 * Keeps a playback clock for each numbered track and turns those clocks into a pose. setAnimation
 * and addAnimation fill a track's current entry and queue, update advances the clocks and promotes
 * queued entries, and apply reads the result without changing it. The tracks grow on demand, so
 * unused numbers below a used one are inactive tracks.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>

namespace engine {

bool AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    if (track < 0 || track >= kMaxTracks || !animation) {
        return false;
    }
    if (static_cast<int>(tracks_.size()) <= track) {
        tracks_.resize(track + 1);
    }
    Track& t = tracks_[track];
    t.queue.clear();
    t.active = true;
    t.current = TrackEntry{animation, loop, 0, 0};
    return true;
}

bool AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (track < 0 || track >= kMaxTracks || !animation) {
        return false;
    }
    if (static_cast<int>(tracks_.size()) <= track) {
        tracks_.resize(track + 1);
    }
    Track& t = tracks_[track];
    if (!t.active) {
        t.active = true;
        // The wait is stored as negative time: a delay of 0.5 starts the entry at -0.5, and update
        // counts it up to 0.
        t.current = TrackEntry{animation, loop, 0, -std::max(delay, 0.0f)};
        return true;
    }
    const TrackEntry& before = t.queue.empty() ? t.current : t.queue.back();
    // After a 2 second entry, a delay of -0.25 gives a start of 1.75.
    float start = delay > 0 ? delay : before.animation->duration + delay;
    t.queue.push_back(TrackEntry{animation, loop, std::max(start, 0.0f), 0});
    return true;
}

void AnimationState::clearTrack(int track) {
    if (track >= 0 && track < static_cast<int>(tracks_.size())) {
        tracks_[track] = Track{};
    }
}

void AnimationState::clearTracks() {
    tracks_.clear();
}

void AnimationState::update(float dt) {
    if (!(dt > 0)) {
        return; // also refuses NaN
    }
    for (Track& t : tracks_) {
        if (!t.active) {
            continue;
        }
        t.current.time += dt;
        // A long step may pass several short entries at once.
        while (!t.queue.empty() && t.current.time >= t.queue.front().delay) {
            // Taken before current is overwritten: at time 2.4 with a start of 2.0, the next entry
            // begins at 0.4.
            float carry = t.current.time - t.queue.front().delay;
            t.current = t.queue.front();
            t.queue.pop_front();
            t.current.time = carry;
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setToSetupPose();
    for (const Track& t : tracks_) {
        if (t.active && t.current.animation) {
            // A waiting entry's negative time is posed as time 0.
            t.current.animation->apply(skeleton, std::max(t.current.time, 0.0f), t.current.loop);
        }
    }
    skeleton.updateWorldTransform();
}

const TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].active) {
        return nullptr;
    }
    // Points into tracks_, so adding a higher track or clearing them can leave it dangling.
    return &tracks_[track].current;
}

size_t AnimationState::getQueuedCount(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        return 0;
    }
    return tracks_[track].queue.size();
}

} // namespace engine
