/*
 * Forwards each game request to NativeHelper under a method name from HostContract. The
 * NativeHelper function picked here also fixes the signature sent, so it has to agree with the
 * table's entry for that name. No state is kept here: callbacks go straight into NativeHelper's
 * two slots.
 */
#include "platform/PlatformManager.h"

#include "engine/core/Trace.h"
#include "platform/HostContract.h"

#include <utility>

namespace plinkzar::platform {

void PlatformManager::share(const std::string& imagePath, const std::string& text) {
    engine::Trace::event("share", {{"path", imagePath}, {"text", text}});
    // The host method takes the text first and the path second.
    NativeHelper::callFuncStr(HostContract::showShareImageWithText.name, text.c_str(),
                              imagePath.c_str());
}

// share() takes no callback, so fill this slot before sharing; a report that finds it empty goes
// nowhere.
void PlatformManager::setShareDidFinishCallBack(NativeHelper::ShareCallback callback) {
    NativeHelper::setShareCallback(std::move(callback));
}

void PlatformManager::fetchVideoAds() {
    NativeHelper::callFunc(HostContract::fetchHeyzapVideoAd.name);
}

bool PlatformManager::isHeyzapAvalaible() {
    return NativeHelper::getBoolFromFunc(HostContract::isHeyzapAvailable.name);
}

// This is the same slot that setCallBack fills, so the callback given here also receives later
// availability reports (state 5).
void PlatformManager::showVideoAds(NativeHelper::HeyzapCallback callback) {
    NativeHelper::callFuncForHeyzapWithCallback(HostContract::showHeyzapVideoAdWithCallBack.name,
                                                std::move(callback));
}

void PlatformManager::setCallBack(NativeHelper::HeyzapCallback callback) {
    NativeHelper::setHeyzapCallback(std::move(callback));
}

void PlatformManager::open_facebook() {
    NativeHelper::callFunc(HostContract::open_facebook.name);
}

void PlatformManager::open_twitter() {
    NativeHelper::callFunc(HostContract::open_twitter.name);
}

} // namespace plinkzar::platform
