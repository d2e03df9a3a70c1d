#include "platform/desktop/HostReports.h"

#include "platform/GamesService.h"
#include "platform/NativeHelper.h"
#include "platform/desktop/DesktopPlatform.h"

#include <charconv>
#include <optional>

namespace plinkzar::platform::desktop {

namespace {

std::optional<int> wholeNumber(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

bool video(const std::vector<std::string>& words) {
    if (words.size() < 2 || words.size() > 3) {
        return false;
    }
    std::optional<int> state = wholeNumber(words[1]);
    if (!state) {
        return false;
    }
    const std::string tag = words.size() == 3 ? words[2] : DesktopPlatform::kVideoTag;
    if (DesktopPlatform* desktop = DesktopPlatform::get()) {
        desktop->getVideo().noteInjectedReport(*state);
    }
    NativeHelper::heyzapVideoCompleted(tag.c_str(), *state);
    return true;
}

bool shareFinished(const std::vector<std::string>& words) {
    bool success = true;
    if (words.size() == 2) {
        std::optional<int> flag = wholeNumber(words[1]);
        if (!flag) {
            return false;
        }
        success = *flag != 0;
    } else if (words.size() != 1) {
        return false;
    }
    NativeHelper::shareDidFinish(success);
    return true;
}

bool gamesStatus(const std::vector<std::string>& words) {
    std::optional<int> status = words.size() == 2 ? wholeNumber(words[1]) : std::nullopt;
    if (!status) {
        return false;
    }
    if (DesktopPlatform* desktop = DesktopPlatform::get()) {
        desktop->getGames().injectConnectionStatus(*status);
    } else {
        GamesService::reportConnectionStatus(*status);
    }
    return true;
}

} // namespace

bool handleHostReport(const std::vector<std::string>& words) {
    if (words.empty()) {
        return false;
    }
    if (words[0] == "video") {
        return video(words);
    }
    if (words[0] == "share_finished") {
        return shareFinished(words);
    }
    if (words[0] == "games_status") {
        return gamesStatus(words);
    }
    return false;
}

} // namespace plinkzar::platform::desktop
