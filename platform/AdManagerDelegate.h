// The one listener of the ads facade (the game scene): hears every
// rewarded-video report with the reason the current video is for.
#pragma once

#include "platform/WatchVideo.h"

namespace plinkzar::platform {

class AdManagerDelegate {
public:
    virtual ~AdManagerDelegate() = default;
    virtual void ad_video_didchange_state(WATCH_VIDEO_TYPE /*type*/, WATCH_VIDEO_STATE /*state*/) {}
};

} // namespace plinkzar::platform
