// The desktop's rewarded-video service: behaves towards the game as the
// host's video-ad service does, with a visible stand-in for the video.
//
// fetch() loads a video for `loadSeconds`, then reports 5 (available); a
// fetch while one is ready reports 5 again, one while loading does nothing.
// show() with a video ready shows the stand-in and reports exactly one
// outcome when it leaves: 0 when it ran its `videoSeconds` to the end, 1 when
// the player closed it, 2 when it was taken away otherwise; show() without
// a ready video reports 2. A shown video is used up: the next needs a fetch.
// Every report arrives through `report` on a later frame, never inside the
// call or touch handler that caused it, as a real host posts its reports to
// the engine's thread.
//
// Without fill (the `fill` option off) nothing ever loads, as when the ad
// network has no video to offer.
#pragma once

#include "platform/desktop/TimerQueue.h"
#include "platform/desktop/VideoPresenter.h"

#include <functional>

namespace plinkzar::platform::desktop {

class DesktopVideoService {
public:
    struct Options {
        bool fill = true;
        float loadSeconds = 1.0f;
        float videoSeconds = 5.0f;
    };
    using Report = std::function<void(int state)>;

    /// timers and presenter (may be null: nothing can be shown) must
    /// outlive the service.
    DesktopVideoService(Options options, TimerQueue& timers, VideoPresenter* presenter,
                        Report report);
    ~DesktopVideoService();

    void fetch();
    bool isAvailable() const { return loaded_ && !showing_; }
    void show();
    bool isShowing() const { return showing_; }

    /// A report made from outside (the desktop's --input): a known outcome
    /// (0, 1, 2) ends a shown video without a report of its own, 5 makes a
    /// video ready. Other codes change nothing. The caller delivers the
    /// report itself.
    void noteInjectedReport(int state);

    void setPresenter(VideoPresenter* presenter) { presenter_ = presenter; }

private:
    void finish(int state);
    void later(int state);
    void stopLoading();

    Options options_;
    TimerQueue& timers_;
    VideoPresenter* presenter_;
    Report report_;
    bool loaded_ = false;
    bool showing_ = false;
    TimerQueue::Id loading_ = 0;
    TimerQueue::Id playing_ = 0;
};

} // namespace plinkzar::platform::desktop
