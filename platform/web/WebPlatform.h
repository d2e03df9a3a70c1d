// The platform of the browser build, put in place in one call: the
// desktop's stand-ins (video stand-in, local leaderboard, analytics log in
// the writable folder) with the page's own share and links on top
// (WebHostBridge), and the engine's web links (the store page) opened in a
// new tab. Main thread only; uninstall() puts it all away.
#pragma once

namespace plinkzar::platform::web {

class WebPlatform {
public:
    static void install();
    static void uninstall();
};

} // namespace plinkzar::platform::web
