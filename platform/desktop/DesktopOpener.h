// Opens web pages in the desktop's browser, through xdg-open, for the
// desktop host's social pages and the store page.
//
// Only in a window: headless runs (tests, CI) never start programs, they
// only log what would have been opened. A link is handed to xdg-open as one
// argument of its own, without a shell, and only an http(s) link without
// spaces or control characters is accepted, so no text can turn into a
// command or an option. The child is reaped on a thread of its own.
#pragma once

#include <string>

namespace plinkzar::platform::desktop {

class DesktopOpener {
public:
    /// enabled: start programs (a window); otherwise only log.
    explicit DesktopOpener(bool enabled);

    /// True if the page was handed to the browser.
    bool openUrl(const std::string& url);

    /// True for an http(s) link that may be opened.
    static bool isWebLink(const std::string& url);
    /// Full path of an executable found on PATH, or "".
    static std::string findProgram(const std::string& name);

private:
    bool launch(const std::string& target);

    bool enabled_;
};

} // namespace plinkzar::platform::desktop
