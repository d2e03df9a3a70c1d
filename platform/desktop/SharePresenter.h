// What shows the player a shared picture and its text on a computer, in
// place of the phone's share sheet. The desktop host bridge decides when a
// share starts and reports its end; a presenter only shows it and says when
// it was closed.
#pragma once

#include <functional>
#include <string>

namespace plinkzar::platform::desktop {

class SharePresenter {
public:
    virtual ~SharePresenter() = default;
    /// Shows the picture at imagePath with the text; a second call replaces
    /// what is shown (the first one's onClosed never runs). Returns false
    /// when nothing can be shown (no running scene); otherwise onClosed
    /// runs once, on the main thread, when the player closed it or it left
    /// the screen by other means.
    virtual bool present(const std::string& imagePath, const std::string& text,
                         std::function<void()> onClosed) = 0;
};

} // namespace plinkzar::platform::desktop
