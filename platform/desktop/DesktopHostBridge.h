// The host methods answered on a computer, behind the same NativeHelper and
// PlatformManager code as on Android: the rewarded video goes to the
// desktop video service, the social pages to the browser, and the share to
// the share presenter (in a window, a stand-in for the phone's share sheet
// that shows the picture the game wrote and the text; headless none, so
// only the call's trace shows it). A share always reports its end: when the
// presenter is closed, or on the next frame when there is no presenter or
// it cannot show. Reports reach the game through NativeHelper on a later
// frame, as the host activity's do.
//
// A method that is not in the host contract, or is called with another
// signature, is not answered (the call is a no-op), as with the JNI bridge.
#pragma once

#include "platform/HostBridge.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/DesktopVideoService.h"
#include "platform/desktop/SharePresenter.h"
#include "platform/desktop/TimerQueue.h"

#include <string>

namespace plinkzar::platform::desktop {

class DesktopHostBridge : public HostBridge {
public:
    struct Pages {
        std::string facebook = "https://www.facebook.com/plinkzar";
        std::string twitter = "https://twitter.com/plinkzar";
    };

    /// All references, and the share presenter (may be null: shares are
    /// not shown), must outlive the bridge.
    DesktopHostBridge(TimerQueue& timers, DesktopVideoService& video, DesktopOpener& opener,
                      Pages pages, SharePresenter* sharePresenter = nullptr);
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
    SharePresenter* sharePresenter_;
};

} // namespace plinkzar::platform::desktop
