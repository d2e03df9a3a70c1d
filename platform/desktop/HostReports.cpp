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

// One report: its form, how many words may follow its name, which of them
// must be whole numbers, and what it does once checked.
struct Report {
    HostReportForm form;
    size_t fewest;
    size_t most;
    size_t numbers; // the first `numbers` arguments are whole numbers
    void (*make)(const std::vector<std::string>& words);
};

void video(const std::vector<std::string>& words) {
    const int state = *wholeNumber(words[1]);
    const std::string tag = words.size() == 3 ? words[2] : DesktopPlatform::kVideoTag;
    if (DesktopPlatform* desktop = DesktopPlatform::get()) {
        desktop->getVideo().noteInjectedReport(state);
    }
    NativeHelper::heyzapVideoCompleted(tag.c_str(), state);
}

void shareFinished(const std::vector<std::string>& words) {
    NativeHelper::shareDidFinish(words.size() == 1 || *wholeNumber(words[1]) != 0);
}

void gamesStatus(const std::vector<std::string>& words) {
    const int status = *wholeNumber(words[1]);
    if (DesktopPlatform* desktop = DesktopPlatform::get()) {
        desktop->getGames().injectConnectionStatus(status);
    } else {
        GamesService::reportConnectionStatus(status);
    }
}

const std::vector<Report>& reports() {
    static const std::vector<Report> table = {
        {{"video", "STATE [TAG]", "rewarded video: 0 watched, 1 closed, 2 ended, 5 ready"},
         1,
         2,
         1,
         video},
        {{"share_finished", "[0|1]", "the share sheet closed (success unless 0)"},
         0,
         1,
         1,
         shareFinished},
        {{"games_status", "STATUS", "the games service's connection status"}, 1, 1, 1, gamesStatus},
    };
    return table;
}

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
    const size_t count = words.size() - 1;
    bool fits = count >= report->fewest && count <= report->most;
    for (size_t i = 1; fits && i <= count && i <= report->numbers; ++i) {
        fits = wholeNumber(words[i]).has_value();
    }
    if (!fits) {
        return std::string("host ") + report->form.name + " wants " + report->form.arguments +
               " (whole numbers)";
    }
    return {};
}

bool handleHostReport(const std::vector<std::string>& words) {
    if (!checkHostReport(words).empty()) {
        return false;
    }
    find(words[0])->make(words);
    return true;
}

} // namespace plinkzar::platform::desktop
