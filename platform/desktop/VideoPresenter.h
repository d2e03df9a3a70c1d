// What shows a stand-in rewarded video on screen. The desktop video service
// decides when a video starts and ends; a presenter only shows it, offers a
// close button and says when the player pressed it or when the stand-in was
// taken off the screen by something else (its scene was replaced).
#pragma once

#include <functional>

namespace plinkzar::platform::desktop {

class VideoPresenter {
public:
    virtual ~VideoPresenter() = default;
    /// Shows a stand-in that lasts `seconds`. Returns false when nothing can
    /// be shown (no running scene). The callbacks run on the main thread.
    virtual bool present(float seconds, std::function<void()> onClose,
                         std::function<void()> onInterrupted) = 0;
    /// Takes the stand-in off the screen; no callback runs.
    virtual void dismiss() = 0;
};

} // namespace plinkzar::platform::desktop
