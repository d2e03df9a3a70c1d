/*
 * Passes the host's lifecycle calls to the delegate and URL requests to the host's handler,
 * tracing background, foreground, focus and URL events on the way. background_ makes a repeated
 * background or foreground call do nothing, and it changes before the delegate runs, so a delegate
 * that asks sees the new state.
 */
#include "engine/director/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

Application& Application::getInstance() {
    static Application app;
    return app;
}

// With no delegate the launch counts as successful.
bool Application::didFinishLaunching() {
    return delegate_ ? delegate_->applicationDidFinishLaunching() : true;
}

void Application::didEnterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    Trace::event("background");
    if (delegate_) {
        delegate_->applicationDidEnterBackground();
    }
}

void Application::willEnterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    Trace::event("foreground");
    if (delegate_) {
        delegate_->applicationWillEnterForeground();
    }
}

void Application::didLoseFocus() {
    if (background_) {
        return;
    }
    Trace::event("focus_lost");
    if (delegate_) {
        delegate_->applicationDidLoseFocus();
    }
}

bool Application::openURL(const std::string& url) {
    Trace::event("open_url", {{"url", url}});
    if (!openURL_) {
        log("openURL: no handler for %s", url.c_str());
        return false;
    }
    return openURL_(url);
}

} // namespace engine
