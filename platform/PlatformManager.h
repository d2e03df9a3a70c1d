// The game's names for the services of the host activity (share sheet,
// rewarded video, social pages), each mapped onto one host method of
// HostContract through NativeHelper. All static, all on the main thread.
//
// Every call returns at once; results come back later through the slots of
// NativeHelper: the share's end through the share callback, the video's
// outcome and availability through the video callback (codes in
// WatchVideo.h). A host that lacks a method makes its call a no-op.
#pragma once

#include "platform/NativeHelper.h"

#include <string>

namespace plinkzar::platform {

class PlatformManager {
public:
    /// Shows the share sheet with the PNG at imagePath (absolute, in the
    /// writable folder) and the text. The host receives the text first, then
    /// the path, and reports the sheet's end through the share callback.
    /// Traced as `share {path, text}` for every host, before the host call.
    static void share(const std::string& imagePath, const std::string& text);
    /// Fills the share callback (replacing the previous one).
    static void setShareDidFinishCallBack(NativeHelper::ShareCallback callback);

    /// Asks the host to load a rewarded video; it reports state 5 when one
    /// is ready.
    static void fetchVideoAds();
    /// True when a rewarded video is loaded and can be shown at once; false
    /// when the host lacks the method.
    static bool isHeyzapAvalaible();
    /// Fills the video callback, then asks the host to show the video; the
    /// host reports 0 (watched), 1 (closed early) or 2 (ended otherwise).
    static void showVideoAds(NativeHelper::HeyzapCallback callback);
    /// Fills the video callback (replacing the previous one).
    static void setCallBack(NativeHelper::HeyzapCallback callback);

    /// The host opens its social pages; nothing comes back.
    static void open_facebook();
    static void open_twitter();
};

} // namespace plinkzar::platform
