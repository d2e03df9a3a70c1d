// The application object: the host reports launch, background and foreground
// to its delegate, and the game asks it for what only the host can do
// (opening a URL). One per process.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Bits per channel of the drawing surface a game asks the host for.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 0;
    int stencil = 0;
};

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    /// Asked by the host before it makes the drawing surface.
    virtual SurfaceAttributes getSurfaceAttributes() const { return {}; }
    /// Once per process, after the host made the view. Return false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    /// The window lost the input focus while the application stays in the
    /// foreground (a player who switched to another window).
    virtual void applicationDidLoseFocus() {}
};

class Application {
public:
    static Application& getInstance();

    /// Not owned; must outlive the run.
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
    ApplicationDelegate* getDelegate() const { return delegate_; }

    // Called by the host.
    bool didFinishLaunching();
    void didEnterBackground();
    void willEnterForeground();
    /// Traced as `focus_lost`; nothing in the background.
    void didLoseFocus();
    bool isInBackground() const { return background_; }

    /// Opens a web page in the platform's browser, through the host's handler
    /// (none: the call is logged and does nothing). Returns what the handler says.
    bool openURL(const std::string& url);
    void setOpenURLHandler(std::function<bool(const std::string&)> handler) {
        openURL_ = std::move(handler);
    }

private:
    Application() = default;
    ApplicationDelegate* delegate_ = nullptr;
    std::function<bool(const std::string&)> openURL_;
    bool background_ = false;
};

} // namespace engine
