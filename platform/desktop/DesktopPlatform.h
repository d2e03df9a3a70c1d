// The desktop stand-ins for everything the phone's platform provides, put
// in place in one call: the host methods (DesktopHostBridge, with the video
// service, the browser and the share), the games service
// (LocalGamesService, its leaderboard in the writable folder) and analytics
// (AnalyticsLog, "analytics.jsonl" in the writable folder). It also opens
// the engine's web links (the store page) in the browser.
//
// install() replaces NativeHelper's bridge, the GamesService and Analytics
// plug-ins and the Application's URL handler, and ticks its timers and
// overlays once per frame from the engine's scheduler. One instance at a
// time; uninstall() (or a second install) puts the previous one away and
// restores the JNI bridge. Main thread only.
#pragma once

#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/DesktopVideoService.h"
#include "platform/desktop/LeaderboardOverlay.h"
#include "platform/desktop/LocalGamesService.h"
#include "platform/desktop/ShareStandIn.h"
#include "platform/desktop/TimerQueue.h"
#include "platform/desktop/VideoStandIn.h"

#include <memory>
#include <string>

namespace plinkzar::platform::desktop {

class DesktopPlatform {
public:
    static constexpr const char* kLeaderboardFile = "leaderboard.json";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kVideoTag = "desktop";

    struct Options {
        /// In a window pages open in the desktop's browser and a share shows
        /// its picture and text on a stand-in for the share sheet; headless
        /// pages are only logged and shares only traced.
        bool window = false;
        /// Where the leaderboard and the event log go ("": the engine's
        /// writable folder).
        std::string writablePath;
        DesktopVideoService::Options video;
        DesktopHostBridge::Pages pages;
        std::string fontFile = "fonts/GIDOLE-REGULAR.OTF";
    };

    static DesktopPlatform& install(Options options);
    static void uninstall();
    /// The installed instance, or null.
    static DesktopPlatform* get();

    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// One frame: due timers, then the overlays. Called by the scheduler.
    void tick(float dt);

    TimerQueue& getTimers() { return timers_; }
    DesktopVideoService& getVideo() { return video_; }
    LocalGamesService& getGames() { return *games_; }
    VideoStandIn& getVideoStandIn() { return standIn_; }
    LeaderboardOverlay& getLeaderboardOverlay() { return leaderboardOverlay_; }
    ShareStandIn& getShareStandIn() { return shareStandIn_; }
    const std::string& getWritablePath() const { return writablePath_; }

private:
    explicit DesktopPlatform(Options options);

    Options options_;
    std::string writablePath_;
    TimerQueue timers_;
    DesktopOpener opener_;
    VideoStandIn standIn_;
    LeaderboardOverlay leaderboardOverlay_;
    ShareStandIn shareStandIn_;
    DesktopVideoService video_;
    std::shared_ptr<DesktopHostBridge> bridge_;
    std::shared_ptr<LocalGamesService> games_;
    std::shared_ptr<AnalyticsLog> analytics_;
};

} // namespace plinkzar::platform::desktop
