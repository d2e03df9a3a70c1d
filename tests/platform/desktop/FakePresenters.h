// Presenters for tests of the desktop services without a scene graph: they
// record what is shown and let the test press close or take the video away.
#pragma once

#include "platform/desktop/LeaderboardPresenter.h"
#include "platform/desktop/VideoPresenter.h"

#include <functional>
#include <string>
#include <vector>

namespace plinkzar_test {

class FakeVideoPresenter : public plinkzar::platform::desktop::VideoPresenter {
public:
    // While this is false, present() refuses before it touches anything, so shown, seconds and
    // both callbacks keep the values they had.
    bool canShow = true;
    bool shown = false;
    float seconds = 0;
    // Both callbacks are held from present() to dismiss(). A test calls one of them to act as the
    // player or the system, and only in that span, since calling an empty std::function throws.
    std::function<void()> onClose;
    std::function<void()> onInterrupted;
    // Not owned. The list has to outlive the presenter's last call, and null switches the notes
    // off.
    std::vector<std::string>* events = nullptr;

    bool present(float s, std::function<void()> close, std::function<void()> interrupted) override {
        if (!canShow) {
            return false;
        }
        shown = true;
        seconds = s;
        onClose = std::move(close);
        onInterrupted = std::move(interrupted);
        note("presented");
        return true;
    }
    void dismiss() override {
        shown = false;
        onClose = nullptr;
        onInterrupted = nullptr;
        note("dismissed");
    }

private:
    void note(const char* what) {
        if (events != nullptr) {
            events->push_back(what);
        }
    }
};

class FakeLeaderboardPresenter : public plinkzar::platform::desktop::LeaderboardPresenter {
public:
    // Titles pile up, one for each call, while entries keeps just the list of the last call.
    std::vector<std::string> titles;
    std::vector<plinkzar::platform::desktop::LocalLeaderboard::Entry> entries;

    void
    present(const std::string& title,
            const std::vector<plinkzar::platform::desktop::LocalLeaderboard::Entry>& e) override {
        titles.push_back(title);
        entries = e;
    }
};

} // namespace plinkzar_test
