/*
 * Runs the video's life as a small state machine. fetch starts a load timer that sets loaded_;
 * show trades loaded_ for showing_ and starts the play timer. That timer and the presenter's two
 * callbacks all lead to finish, where the first to arrive decides the outcome. Each timer is
 * queued with this object as its owner, so they can be cancelled together.
 */
#include "platform/desktop/DesktopVideoService.h"

#include "platform/WatchVideo.h"

#include <utility>

namespace plinkzar::platform::desktop {

DesktopVideoService::DesktopVideoService(Options options, TimerQueue& timers,
                                         VideoPresenter* presenter, Report report)
    : options_(options), timers_(timers), presenter_(presenter), report_(std::move(report)) {}

DesktopVideoService::~DesktopVideoService() {
    // The queued callbacks capture this, so none may remain once the object is gone.
    timers_.cancelAll(this);
    if (showing_ && presenter_ != nullptr) {
        presenter_->dismiss();
    }
}

void DesktopVideoService::fetch() {
    if (loaded_) {
        later(WATCH_VIDEO_STATE_AVAILABLE);
        return;
    }
    // A loading_ id of 0 means that no load is under way.
    if (loading_ != 0 || !options_.fill) {
        return;
    }
    loading_ = timers_.after(
        options_.loadSeconds,
        [this] {
            loading_ = 0;
            loaded_ = true;
            if (report_) {
                report_(WATCH_VIDEO_STATE_AVAILABLE);
            }
        },
        this);
}

void DesktopVideoService::show() {
    if (showing_) {
        return; // one video at a time, as on a phone
    }
    if (!loaded_ || presenter_ == nullptr) {
        later(WATCH_VIDEO_STATE_ENDED);
        return;
    }
    showing_ = true;
    loaded_ = false;
    bool shown = presenter_->present(
        options_.videoSeconds,
        [this] {
            // The zero-delay timer lets the presenter's handler return before finish dismisses the
            // presenter.
            timers_.after(
                0, [this] { finish(WATCH_VIDEO_STATE_CANCELLED); }, this);
        },
        [this] {
            timers_.after(
                0, [this] { finish(WATCH_VIDEO_STATE_ENDED); }, this);
        });
    if (!shown) {
        // Only showing_ is undone: a video the presenter refused is still used up, and the next
        // show needs another fetch.
        showing_ = false;
        later(WATCH_VIDEO_STATE_ENDED);
        return;
    }
    playing_ = timers_.after(
        options_.videoSeconds,
        [this] {
            playing_ = 0;
            finish(WATCH_VIDEO_STATE_COMPLETED);
        },
        this);
}

void DesktopVideoService::noteInjectedReport(int state) {
    switch (state) {
    case WATCH_VIDEO_STATE_COMPLETED:
    case WATCH_VIDEO_STATE_CANCELLED:
    case WATCH_VIDEO_STATE_ENDED:
        if (showing_) {
            showing_ = false;
            // A play timer left running would complete the next video too early.
            timers_.cancel(playing_);
            playing_ = 0;
            if (presenter_ != nullptr) {
                presenter_->dismiss();
            }
        }
        break;
    case WATCH_VIDEO_STATE_AVAILABLE:
        // Ends a pending load, whose timer would otherwise report the video available a second
        // time.
        stopLoading();
        loaded_ = true;
        break;
    default:
        break;
    }
}

void DesktopVideoService::finish(int state) {
    if (!showing_) {
        return; // already ended (closed and timed out in the same frame)
    }
    // Cleared before the report goes out, so a handler that calls fetch or show from it finds the
    // service idle.
    showing_ = false;
    timers_.cancel(playing_);
    playing_ = 0;
    if (presenter_ != nullptr) {
        presenter_->dismiss();
    }
    if (report_) {
        report_(state);
    }
}

void DesktopVideoService::later(int state) {
    timers_.after(
        0,
        [this, state] {
            if (report_) {
                report_(state);
            }
        },
        this);
}

void DesktopVideoService::stopLoading() {
    timers_.cancel(loading_);
    loading_ = 0;
}

} // namespace plinkzar::platform::desktop
