// The ads facade: the one place through which the game asks for rewarded
// videos. It keeps the reason of the current video, turns the host's report
// codes into calls on one delegate, keeps the game's sound paused while a
// video plays and logs each outcome to analytics.
//
// One instance per process (getInstance), never destroyed: at creation it
// stores a callback holding a shared pointer to itself in the host bridge,
// so host reports reach it even before the first show.
//
// Reports: 0 and 1 resume the sound, tell the delegate, then log
// "AD_STATS"/"VIDEO_AD"/"Watched" or "Cancelled"/0; 2 resumes the sound and
// tells the delegate; 5 only tells the delegate; every other code is
// dropped. The delegate always hears first. The stored type is not reset by
// a report. Traced: `ad_video {type, state}` before the delegate call,
// `ad_sound {action}` for each pause and resume.
//
// The delegate is not owned; each game scene sets itself, replacing the
// previous one. Main thread only.
#pragma once

#include "platform/AdManagerDelegate.h"
#include "platform/WatchVideo.h"

#include <memory>

namespace plinkzar::platform {

class AdManager : public std::enable_shared_from_this<AdManager> {
public:
    static std::shared_ptr<AdManager> getInstance();
    /// A separate facade, registered with the host bridge as getInstance()
    /// registers the process's one (it replaces the bridge's video
    /// callback). For tests.
    static std::shared_ptr<AdManager> create();

    virtual ~AdManager();
    virtual AdManagerDelegate* getDelegate() const;
    virtual void setDelegate(AdManagerDelegate* delegate);

    /// Makes sure a video is loading or ready: with one ready, reports 5 at
    /// once (with the stored type, unchanged); otherwise stores type and asks
    /// the host to load one.
    void fetch_VideoAd(WATCH_VIDEO_TYPE type);
    bool is_available_VideoAd();
    /// Stores type, pauses music and effects if a video is ready, and asks
    /// the host to show one (in every case).
    void show_VideoAd(WATCH_VIDEO_TYPE type);
    /// The handler of the host's reports; the tag is ignored.
    void callback_ad_video(const char* tag, int state);

    WATCH_VIDEO_TYPE getCurrentType() const { return currentType_; }

protected:
    AdManager() = default;

private:
    void registerWithBridge();
    void pauseSound();
    void resumeSound();
    void tellDelegate(WATCH_VIDEO_STATE state);

    WATCH_VIDEO_TYPE currentType_ = WATCH_VIDEO_TYPE_NONE;
    AdManagerDelegate* delegate_ = nullptr;
};

} // namespace plinkzar::platform
