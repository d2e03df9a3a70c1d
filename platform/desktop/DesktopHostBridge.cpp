/*
 * Answers the HostContract calls on a computer by matching name and signature, then passing the
 * work to the video service, the opener or the share presenter. The timers, video service, opener
 * and presenter are borrowed and must outlive the bridge. A share ends in
 * NativeHelper::shareDidFinish, called either by the presenter or by a timer.
 */
#include "platform/desktop/DesktopHostBridge.h"

#include "engine/core/Log.h"
#include "platform/HostContract.h"
#include "platform/NativeHelper.h"

#include <cstring>
#include <utility>

namespace plinkzar::platform::desktop {

namespace {

// Both strings must match, and strcmp needs non-null pointers, so callers check for null first.
bool is(const HostMethod& m, const char* method, const char* signature) {
    return std::strcmp(m.name, method) == 0 && std::strcmp(m.signature, signature) == 0;
}

} // namespace

DesktopHostBridge::DesktopHostBridge(TimerQueue& timers, DesktopVideoService& video,
                                     DesktopOpener& opener, Pages pages,
                                     SharePresenter* sharePresenter)
    : timers_(timers), video_(video), opener_(opener), pages_(std::move(pages)),
      sharePresenter_(sharePresenter) {}

DesktopHostBridge::~DesktopHostBridge() {
    // Share reports are queued with this bridge as their owner, so one still waiting is dropped
    // with it.
    timers_.cancelAll(this);
}

bool DesktopHostBridge::callVoid(const char* method, const char* signature,
                                 std::span<const char* const> texts) {
    if (method == nullptr || signature == nullptr) {
        return false;
    }
    // The count is checked before texts[0] and texts[1] are read; a share call with one text falls
    // through to the final false.
    if (is(HostContract::showShareImageWithText, method, signature) && texts.size() == 2) {
        share(texts[0], texts[1]);
    } else if (is(HostContract::fetchHeyzapVideoAd, method, signature)) {
        video_.fetch();
    } else if (is(HostContract::showHeyzapVideoAdWithCallBack, method, signature)) {
        video_.show();
    } else if (is(HostContract::open_facebook, method, signature)) {
        opener_.openUrl(pages_.facebook);
    } else if (is(HostContract::open_twitter, method, signature)) {
        opener_.openUrl(pages_.twitter);
    } else {
        return false;
    }
    return true;
}

std::optional<bool> DesktopHostBridge::callBool(const char* method, const char* signature) {
    if (method != nullptr && signature != nullptr &&
        is(HostContract::isHeyzapAvailable, method, signature)) {
        return video_.isAvailable();
    }
    return std::nullopt;
}

void DesktopHostBridge::share(const std::string& text, const std::string& imagePath) {
    engine::log("Share: \"%s\" with the picture %s", text.c_str(), imagePath.c_str());
    // Captures nothing, so a presenter may keep it after share() has returned.
    auto finished = [] { NativeHelper::shareDidFinish(true); };
    // A presenter that returns false has not taken over the report, so the timer below delivers
    // it.
    if (sharePresenter_ != nullptr && sharePresenter_->present(imagePath, text, finished)) {
        return; // reported when the player closes it
    }
    // Nothing to show it on: the sheet "closes" at once, reported on the
    // next frame, as the host does.
    timers_.after(0, finished, this);
}

} // namespace plinkzar::platform::desktop
