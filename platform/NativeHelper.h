// The low end of the host bridge: host calls in a few fixed shapes, and the
// two callback slots that the host's reports fire.
//
// Outbound calls go to the installed HostBridge (the JNI bridge to the host
// activity unless a host installs its own, like the desktop host). Each one
// is traced as `host_call {method, args}`; a method the host lacks makes the
// call a no-op (getBoolFromFunc: false).
//
// Slots: `shareCallback` (void(bool)) and `callBackForHeyzap`
// (void(const char* tag, int state)). Filling a slot replaces what it held;
// nothing empties it, and firing leaves it filled, so every later report
// runs it again. A slot is fired through a copy of its callable, so a
// callback may refill its own slot (a new show from inside a video report)
// without destroying itself while it runs.
//
// Everything runs on the engine's main thread. The host's native methods
// may be called on any thread (the UI thread on a phone): they queue the
// report for the engine's thread (see HostEntryPoints.h), where it fires
// its slot. The slots themselves have no lock.
#pragma once

#include "platform/HostBridge.h"

#include <functional>
#include <memory>

namespace plinkzar::platform {

class NativeHelper {
public:
    using ShareCallback = std::function<void(bool success)>;
    /// tag: the host's text (never null; valid until the callback returns).
    using HeyzapCallback = std::function<void(const char* tag, int state)>;

    /// Host method `name` with "()V".
    static void callFunc(const char* name);
    /// Host method `name` with two texts, passed as a, b (nullptr reads "").
    static void callFuncStr(const char* name, const char* a, const char* b);
    /// Host method `name` with "()Z"; false when the host lacks it.
    static bool getBoolFromFunc(const char* name);
    /// Fills `callBackForHeyzap` (even when the host then lacks the method),
    /// then calls host method `name` with "()V".
    static void callFuncForHeyzapWithCallback(const char* name, HeyzapCallback callback);

    static void setShareCallback(ShareCallback callback);
    static void setHeyzapCallback(HeyzapCallback callback);
    static bool hasShareCallback();
    static bool hasHeyzapCallback();

    /// The host's reports, as its native methods deliver them: fire the slot
    /// if it is filled. Every host (JNI entry points, the desktop host) comes
    /// in here.
    static void shareDidFinish(bool success);
    static void heyzapVideoCompleted(const char* tag, int state);

    /// Installs the bridge for outbound calls; nullptr restores the JNI
    /// bridge to the host activity.
    static void setHostBridge(std::shared_ptr<HostBridge> bridge);
    static std::shared_ptr<HostBridge> getHostBridge();
};

} // namespace plinkzar::platform
