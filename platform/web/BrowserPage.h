// What the game asks of the web page it runs in: a link opened in a new tab,
// and a picture offered through the browser's share sheet or, where the
// browser has no sheet for files, as a download.
//
// Links are checked as on the desktop (http or https, no spaces or control
// characters) and opened with "noopener", so the new tab cannot reach back
// into the game's page. The picture is read from the page's file system by
// its path and never leaves the browser but through the sheet or the
// download the player sees.
//
// The share reports its end through NativeHelper::shareDidFinish on the
// engine's next frame, whether the sheet was used, closed or refused: the
// game keeps input off until it hears back.
#pragma once

#include <string>

namespace plinkzar::platform::web {

class BrowserPage {
public:
    /// True if a new tab was asked for (a pop-up blocker may still refuse it).
    static bool openInNewTab(const std::string& url);
    /// Offers the PNG at `path` with `text`, under the file's own name;
    /// the end is reported later.
    static void sharePicture(const std::string& path, const std::string& text);
    /// The name offered when the path names no file.
    static constexpr const char* kFallbackName = "snapshot.png";
};

} // namespace plinkzar::platform::web
