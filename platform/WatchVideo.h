// The two codes of a rewarded video: why it is shown, and what the host
// reported about it. The state values are the host's own report codes,
// passed through unchanged; 3 and 4 are not used.
#pragma once

namespace plinkzar::platform {

enum WATCH_VIDEO_TYPE {
    WATCH_VIDEO_TYPE_NONE = 0,     ///< no video requested yet
    WATCH_VIDEO_TYPE_COINS = 1,    ///< coins from the game-over screen
    WATCH_VIDEO_TYPE_SHOP = 2,     ///< coins from the shop
    WATCH_VIDEO_TYPE_CONTINUE = 3, ///< continue the round after game over
};

enum WATCH_VIDEO_STATE {
    WATCH_VIDEO_STATE_COMPLETED = 0, ///< watched to the end: the reward is due
    WATCH_VIDEO_STATE_CANCELLED = 1, ///< closed before the end
    WATCH_VIDEO_STATE_ENDED = 2,     ///< left the screen with neither outcome
    WATCH_VIDEO_STATE_AVAILABLE = 5, ///< a video is loaded and can be shown
};

} // namespace plinkzar::platform
