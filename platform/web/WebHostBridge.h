// The host methods answered in a browser: the share goes to the page's share
// sheet or a download and the social pages open in a new tab
// (BrowserPage); every other method (the rewarded video) goes on to the
// bridge it wraps, the desktop's, so the video stand-in plays as on a
// computer.
#pragma once

#include "platform/HostBridge.h"
#include "platform/desktop/DesktopHostBridge.h"

#include <memory>

namespace plinkzar::platform::web {

class WebHostBridge : public HostBridge {
public:
    /// inner may be null (then only the page's methods are answered).
    WebHostBridge(std::shared_ptr<HostBridge> inner, desktop::DesktopHostBridge::Pages pages);

    bool callVoid(const char* method, const char* signature,
                  std::span<const char* const> texts) override;
    std::optional<bool> callBool(const char* method, const char* signature) override;

private:
    std::shared_ptr<HostBridge> inner_;
    desktop::DesktopHostBridge::Pages pages_;
};

} // namespace plinkzar::platform::web
