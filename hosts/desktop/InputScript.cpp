#include "InputScript.h"

#include "platform/desktop/HostReports.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace desktop {

namespace {

bool wholeNumber(const std::string& word, int64_t& value) {
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(begin, end, value);
    return begin != end && error == std::errc() && ptr == end;
}

bool finiteNumber(const std::string& word, float& value) {
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(begin, end, value);
    return begin != end && error == std::errc() && ptr == end && std::isfinite(value);
}

} // namespace

bool parseInputScript(const std::string& text, InputScript& out, std::string& error,
                      int64_t frames) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // The last frame a command may use; a window run has no end.
    const int64_t last = frames < 0 ? std::numeric_limits<int64_t>::max() : frames - 1;
    while (std::getline(lines, line)) {
        ++number;
        auto hash = line.find('#');
        if (hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) {
            w.push_back(s);
        }
        if (w.empty()) {
            continue;
        }
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        auto beyond = [&](int64_t frame) {
            return bad("frame " + std::to_string(frame) + " is past the run's last frame " +
                       std::to_string(last) + " (--frames " + std::to_string(frames) + ")");
        };
        int64_t frame = 0;
        if (!wholeNumber(w[0], frame) || frame < 0) {
            return bad("frame must be a whole number >= 0");
        }
        if (frame > last) {
            return beyond(frame);
        }
        if (w.size() < 2) {
            return bad("missing verb");
        }
        const std::string& verb = w[1];
        InputCommand c;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            if (w.size() != 4 || !finiteNumber(w[2], c.x) || !finiteNumber(w[3], c.y)) {
                return bad(verb + " wants X Y (fractions of the frame)");
            }
            c.verb = verb == "move" ? InputCommand::Verb::Move
                     : verb == "up" ? InputCommand::Verb::Up
                                    : InputCommand::Verb::Down;
            if (verb == "tap" && frame == last) {
                if (frames < 0) {
                    return bad("tap needs a frame after it for its up");
                }
                return bad("tap at frame " + std::to_string(frame) + " lifts at frame " +
                           std::to_string(frame) + " + 1, past the run's last frame " +
                           std::to_string(last) + " (--frames " + std::to_string(frames) + ")");
            }
            out.byFrame[frame].push_back(c);
            if (verb == "tap") {
                c.verb = InputCommand::Verb::Up;
                out.byFrame[frame + 1].push_back(c);
            }
        } else if (verb == "back" || verb == "background" || verb == "foreground") {
            if (w.size() != 2) {
                return bad(verb + " takes no arguments");
            }
            c.verb = verb == "back"         ? InputCommand::Verb::Back
                     : verb == "background" ? InputCommand::Verb::Background
                                            : InputCommand::Verb::Foreground;
            out.byFrame[frame].push_back(c);
        } else if (verb == "host") {
            c.verb = InputCommand::Verb::Host;
            c.words.assign(w.begin() + 2, w.end());
            if (std::string why = plinkzar::platform::desktop::checkHostReport(c.words);
                !why.empty()) {
                return bad(why);
            }
            out.byFrame[frame].push_back(c);
        } else if (verb == "overlay") {
            if (w.size() != 3) {
                return bad("overlay wants one name, e.g. 'overlay menu'");
            }
            c.verb = InputCommand::Verb::Overlay;
            c.words.assign(w.begin() + 2, w.end());
            out.byFrame[frame].push_back(c);
        } else {
            return bad("unknown verb '" + verb + "'");
        }
    }
    return true;
}

} // namespace desktop
