/*
 * Builds the desktop services as one object and plugs them into the engine and the game's static
 * entry points. install creates the object, registers its parts and schedules tick; the destructor
 * takes the same registrations back. The services share one timer queue, which only moves when
 * tick advances it, so their delayed reports depend on the scheduler running.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "platform/Analytics.h"
#include "platform/GamesService.h"
#include "platform/NativeHelper.h"

#include <utility>

namespace plinkzar::platform::desktop {

namespace {

// The holder is allocated once and never deleted, so no static destructor tears the platform down
// at process exit, when the engine singletons it calls may already be gone.
std::unique_ptr<DesktopPlatform>& installed() {
    static std::unique_ptr<DesktopPlatform>* p = new std::unique_ptr<DesktopPlatform>();
    return *p;
}

constexpr const char* kScheduleKey = "platform_desktop";

// The trailing slash lets file names be appended directly: "/tmp/run" becomes "/tmp/run/".
std::string folder(const std::string& path) {
    std::string dir = path.empty() ? engine::FileUtils::getInstance().getWritablePath() : path;
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

} // namespace

// Members are built in the order the class declares them. video_ comes after timers_ and standIn_
// because it keeps references to both, and is therefore destroyed before them.
DesktopPlatform::DesktopPlatform(Options options)
    : options_(std::move(options)), writablePath_(folder(options_.writablePath)),
      opener_(options_.window), standIn_(options_.fontFile), leaderboardOverlay_(options_.fontFile),
      shareStandIn_(options_.fontFile), video_(options_.video, timers_, &standIn_, [](int state) {
          NativeHelper::heyzapVideoCompleted(kVideoTag, state);
      }) {
    bridge_ = std::make_shared<DesktopHostBridge>(timers_, video_, opener_, options_.pages,
                                                  options_.window ? &shareStandIn_ : nullptr);
    games_ = std::make_shared<LocalGamesService>(writablePath_ + kLeaderboardFile, timers_,
                                                 &leaderboardOverlay_);
    analytics_ = std::make_shared<AnalyticsLog>(writablePath_ + kAnalyticsFile);
}

DesktopPlatform::~DesktopPlatform() {
    engine::Director::getInstance().getScheduler().unschedule(kScheduleKey, this);
    // Each plug-in is cleared only if it is still this object's own, so one installed by other
    // code in the meantime stays.
    if (NativeHelper::getHostBridge() == bridge_) {
        NativeHelper::setHostBridge(nullptr);
    }
    if (GamesService::getPlugin() == games_) {
        GamesService::install(nullptr);
    }
    if (Analytics::getPlugin() == analytics_) {
        Analytics::install(nullptr);
    }
    engine::Application::getInstance().setOpenURLHandler(nullptr);
}

DesktopPlatform& DesktopPlatform::install(Options options) {
    // The old instance is destroyed before the new one is built, so two never exist side by side.
    uninstall();
    installed().reset(new DesktopPlatform(std::move(options)));
    DesktopPlatform& p = *installed();
    NativeHelper::setHostBridge(p.bridge_);
    GamesService::install(p.games_);
    Analytics::install(p.analytics_);
    engine::Application::getInstance().setOpenURLHandler(
        [&p](const std::string& url) { return p.opener_.openUrl(url); });
    engine::Director::getInstance().getScheduler().schedule([&p](float dt) { p.tick(dt); }, &p, 0,
                                                            engine::Scheduler::kRepeatForever, 0,
                                                            false, kScheduleKey);
    return p;
}

void DesktopPlatform::uninstall() {
    installed().reset();
}

DesktopPlatform* DesktopPlatform::get() {
    return installed().get();
}

// Timers go first, so anything an overlay update queues waits for the next frame.
void DesktopPlatform::tick(float dt) {
    timers_.advance(dt);
    standIn_.update(dt);
    leaderboardOverlay_.update(dt);
    shareStandIn_.update(dt);
}

} // namespace plinkzar::platform::desktop
