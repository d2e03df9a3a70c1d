#include "platform/desktop/HostReports.h"

#include "platform/GamesService.h"
#include "platform/NativeHelper.h"
#include "platform/WatchVideo.h"
#include "platform/desktop/DesktopPlatform.h"

#include <charconv>
#include <map>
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

// A video state by its code or its name.
std::optional<int> videoState(const std::string& word) {
    static const std::map<std::string, int> kNames = {
        {"completed", WATCH_VIDEO_STATE_COMPLETED},
        {"cancelled", WATCH_VIDEO_STATE_CANCELLED},
        {"ended", WATCH_VIDEO_STATE_ENDED},
        {"available", WATCH_VIDEO_STATE_AVAILABLE},
    };
    auto named = kNames.find(word);
    return named != kNames.end() ? std::optional<int>(named->second) : wholeNumber(word);
}

bool video(const std::vector<std::string>& words) {
    if (words.size() < 2 || words.size() > 3) {
        return false;
    }
    std::optional<int> state = videoState(words[1]);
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
