/*
 * Parses and carries out scripted host reports from a single table. Each row of reports() holds
 * the usage text, the allowed word counts, the parser for the first argument and the function that
 * makes the report, so usage, checking and execution cannot drift apart. handleHostReport checks
 * the words before it calls the row's function. Those functions index words and unwrap parsed
 * numbers without tests of their own, so they must not be called any other way.
 */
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

// The whole word must be an int: "-1" passes, while "12x" stops at the x and is refused, as are
// "+1" and a number too large for int.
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
    // Names match exactly, so "Ended" is not found, fails as a number too and is refused.
    auto named = kNames.find(word);
    return named != kNames.end() ? std::optional<int>(named->second) : wholeNumber(word);
}

// One report: its form, how many words may follow its name, how its first
// argument reads as a number (null: it takes none), and what it does once
// checked.
struct Report {
    HostReportForm form;
    size_t fewest;
    size_t most;
    std::optional<int> (*number)(const std::string& word);
    void (*make)(const std::vector<std::string>& words);
};

void video(const std::vector<std::string>& words) {
    const int state = *videoState(words[1]);
    // The count includes the report's name, so three words mean that a tag was given.
    const std::string tag = words.size() == 3 ? words[2] : DesktopPlatform::kVideoTag;
    // The service is updated before the game hears the report, so a handler that asks it for its
    // state sees the new one. Without an installed platform the report still goes out.
    if (DesktopPlatform* desktop = DesktopPlatform::get()) {
        desktop->getVideo().noteInjectedReport(state);
    }
    NativeHelper::heyzapVideoCompleted(tag.c_str(), state);
}

void shareFinished(const std::vector<std::string>& words) {
    // The size test comes first, so words[1] is not read when the flag is left out.
    // "share_finished 0" reports false, and other numbers report true.
    NativeHelper::shareDidFinish(words.size() == 1 || *wholeNumber(words[1]) != 0);
}

void gamesStatus(const std::vector<std::string>& words) {
    const int status = *wholeNumber(words[1]);
    // injectConnectionStatus reports the status itself, so the direct report is only for a run
    // without the platform; doing both would report twice.
    if (DesktopPlatform* desktop = DesktopPlatform::get()) {
        desktop->getGames().injectConnectionStatus(status);
    } else {
        GamesService::reportConnectionStatus(status);
    }
}

const std::vector<Report>& reports() {
    static const std::vector<Report> table = {
        {{"video", "STATE [TAG]",
          "rewarded video: 0 completed, 1 cancelled, 2 ended, 5 available (code or name)"},
         1,
         2,
         videoState,
         video},
        {{"share_finished", "[0|1]", "the share sheet closed (success unless 0)"},
         0,
         1,
         wholeNumber,
         shareFinished},
        {{"games_status", "STATUS", "the games service's connection status (a whole number)"},
         1,
         1,
         wholeNumber,
         gamesStatus},
    };
    return table;
}

// The pointer leads into the static table and stays valid for the rest of the run.
const Report* find(const std::string& name) {
    for (const Report& report : reports()) {
        if (name == report.form.name) {
            return &report;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<HostReportForm>& hostReportForms() {
    static const std::vector<HostReportForm> forms = [] {
        std::vector<HostReportForm> out;
        for (const Report& report : reports()) {
            out.push_back(report.form);
        }
        return out;
    }();
    return forms;
}

std::string checkHostReport(const std::vector<std::string>& words) {
    std::string known;
    for (const Report& report : reports()) {
        known += std::string(known.empty() ? "" : ", ") + report.form.name;
    }
    if (words.empty()) {
        return "host wants a report (" + known + ")";
    }
    const Report* report = find(words[0]);
    if (!report) {
        return "unknown host report '" + words[0] + "' (known: " + known + ")";
    }
    // The name is not counted. "video 5 tag" gives 2, within 1 to 2, and then "5" is parsed;
    // "share_finished" alone gives 0, which its row allows, and the parser is skipped.
    const size_t count = words.size() - 1;
    bool fits = count >= report->fewest && count <= report->most;
    if (fits && count >= 1 && report->number) {
        fits = report->number(words[1]).has_value();
    }
    if (!fits) {
        return std::string("host ") + report->form.name + " wants " + report->form.arguments +
               ": " + report->form.meaning;
    }
    return {};
}

bool handleHostReport(const std::vector<std::string>& words) {
    if (!checkHostReport(words).empty()) {
        return false;
    }
    // find cannot return null here, since the check has already refused unknown names.
    find(words[0])->make(words);
    return true;
}

} // namespace plinkzar::platform::desktop
