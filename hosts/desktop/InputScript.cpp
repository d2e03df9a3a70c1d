#include "InputScript.h"

#include <sstream>

namespace desktop {

bool parseInputScript(const std::string& text, InputScript& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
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
        int64_t frame = 0;
        try {
            size_t used = 0;
            frame = std::stoll(w[0], &used);
            if (used != w[0].size() || frame < 0) {
                return bad("frame must be a whole number >= 0");
            }
        } catch (...) {
            return bad("frame must be a whole number >= 0");
        }
        if (w.size() < 2) {
            return bad("missing verb");
        }
        const std::string& verb = w[1];
        InputCommand c;
        auto point = [&](InputCommand::Verb v) {
            if (w.size() != 4) {
                return false;
            }
            try {
                c.x = std::stof(w[2]);
                c.y = std::stof(w[3]);
            } catch (...) {
                return false;
            }
            c.verb = v;
            return true;
        };
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            InputCommand::Verb v = verb == "move" ? InputCommand::Verb::Move
                                   : verb == "up" ? InputCommand::Verb::Up
                                                  : InputCommand::Verb::Down;
            if (!point(v)) {
                return bad(verb + " wants X Y (fractions of the frame)");
            }
            out.byFrame[frame].push_back(c);
            if (verb == "tap") {
                c.verb = InputCommand::Verb::Up;
                out.byFrame[frame + 1].push_back(c);
            }
        } else if (verb == "back" || verb == "background" || verb == "foreground") {
            c.verb = verb == "back"         ? InputCommand::Verb::Back
                     : verb == "background" ? InputCommand::Verb::Background
                                            : InputCommand::Verb::Foreground;
            out.byFrame[frame].push_back(c);
        } else if (verb == "host") {
            if (w.size() < 3) {
                return bad("host wants a report, e.g. 'host video 0'");
            }
            c.verb = InputCommand::Verb::Host;
            c.words.assign(w.begin() + 2, w.end());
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
