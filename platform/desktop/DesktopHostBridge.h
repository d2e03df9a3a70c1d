// The host methods answered on a computer, behind the same NativeHelper and
// PlatformManager code as on Android: the rewarded video goes to the
// desktop video service, the social pages to the browser, and the share
// reports its end (the engine has written the picture already: the share
// writes nothing, it says where the picture is and, in a window, opens it
// in the desktop's viewer). Reports reach the game through NativeHelper on a
// later frame, as the host activity's do.
//
// A method that is not in the host contract, or is called with another
// signature, is not answered (the call is a no-op), as with the JNI bridge.
#pragma once

#include "platform/HostBridge.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/DesktopVideoService.h"
#include "platform/desktop/TimerQueue.h"

#include <string>

namespace plinkzar::platform::desktop {

class DesktopHostBridge : public HostBridge {
public:
    struct Pages {
        std::string facebook = "https://www.facebook.com/plinkzar";
        std::string twitter = "https://twitter.com/plinkzar";
    };

    /// All references must outlive the bridge.
    DesktopHostBridge(TimerQueue& timers, DesktopVideoService& video, DesktopOpener& opener,
                      Pages pages);
    ~DesktopHostBridge() override;

    bool callVoid(const char* method, const char* signature,
                  std::span<const char* const> texts) override;
    std::optional<bool> callBool(const char* method, const char* signature) override;

private:
    void share(const std::string& text, const std::string& imagePath);

    TimerQueue& timers_;
    DesktopVideoService& video_;
    DesktopOpener& opener_;
    Pages pages_;
};

} // namespace plinkzar::platform::desktop
