/*
 * Passes requests for videos to PlatformManager and turns the state codes that come back into
 * sound changes, delegate calls and analytics events. The callback registered at creation and the
 * one given with each show both lead to callback_ad_video, so a code is handled alike whichever
 * delivers it. The type is not taken from the report: tellDelegate reads the one last stored by a
 * request, so a new request made before the report can change what the delegate hears.
 */
#include "platform/AdManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Trace.h"
#include "platform/Analytics.h"
#include "platform/PlatformManager.h"

namespace plinkzar::platform {

namespace {

// make_shared cannot reach the protected constructor.
struct Constructible : AdManager {};

void traceSound(const char* action) {
    engine::Trace::event("ad_sound", {{"action", action}});
}

} // namespace

std::shared_ptr<AdManager> AdManager::getInstance() {
    static std::shared_ptr<AdManager> instance = create();
    return instance;
}

std::shared_ptr<AdManager> AdManager::create() {
    std::shared_ptr<AdManager> manager = std::make_shared<Constructible>();
    // Has to follow make_shared: shared_from_this throws std::bad_weak_ptr while no shared_ptr
    // owns the object, as inside the constructor.
    manager->registerWithBridge();
    return manager;
}

AdManager::~AdManager() = default;

AdManagerDelegate* AdManager::getDelegate() const {
    return delegate_;
}

void AdManager::setDelegate(AdManagerDelegate* delegate) {
    delegate_ = delegate;
}

void AdManager::registerWithBridge() {
    // The lambda's copy of this pointer keeps the manager alive for as long as the callback is
    // held.
    std::shared_ptr<AdManager> self = shared_from_this();
    PlatformManager::setCallBack(
        [self](const char* tag, int state) { self->callback_ad_video(tag, state); });
}

void AdManager::fetch_VideoAd(WATCH_VIDEO_TYPE type) {
    if (PlatformManager::isHeyzapAvalaible()) {
        callback_ad_video("", WATCH_VIDEO_STATE_AVAILABLE);
        return;
    }
    currentType_ = type;
    PlatformManager::fetchVideoAds();
}

bool AdManager::is_available_VideoAd() {
    return PlatformManager::isHeyzapAvalaible();
}

void AdManager::show_VideoAd(WATCH_VIDEO_TYPE type) {
    currentType_ = type;
    // Paused before the show call, so the game is already quiet when the host takes over.
    if (PlatformManager::isHeyzapAvalaible()) {
        pauseSound();
    }
    std::shared_ptr<AdManager> self = shared_from_this();
    PlatformManager::showVideoAds(
        [self](const char* tag, int state) { self->callback_ad_video(tag, state); });
}

void AdManager::callback_ad_video(const char* /*tag*/, int state) {
    switch (state) {
    case WATCH_VIDEO_STATE_COMPLETED:
    // The braces give label its own scope; without them the later cases would jump past its
    // initialisation, which does not compile.
    case WATCH_VIDEO_STATE_CANCELLED: {
        resumeSound();
        tellDelegate(static_cast<WATCH_VIDEO_STATE>(state));
        const char* label = state == WATCH_VIDEO_STATE_COMPLETED ? "Watched" : "Cancelled";
        Analytics::logEvent("AD_STATS", "VIDEO_AD", label, 0);
        break;
    }
    case WATCH_VIDEO_STATE_ENDED:
        resumeSound();
        tellDelegate(WATCH_VIDEO_STATE_ENDED);
        break;
    case WATCH_VIDEO_STATE_AVAILABLE:
        tellDelegate(WATCH_VIDEO_STATE_AVAILABLE);
        break;
    default:
        break;
    }
}

void AdManager::pauseSound() {
    traceSound("pause");
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void AdManager::resumeSound() {
    traceSound("resume");
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}

void AdManager::tellDelegate(WATCH_VIDEO_STATE state) {
    // Traced even with no delegate, so a report that reached nobody still shows.
    engine::Trace::event("ad_video", {{"type", static_cast<int>(currentType_)},
                                      {"state", static_cast<int>(state)},
                                      {"delegate", delegate_ != nullptr}});
    if (delegate_ != nullptr) {
        delegate_->ad_video_didchange_state(currentType_, state);
    }
}

} // namespace plinkzar::platform
