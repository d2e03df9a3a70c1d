/*
 * Reads a script's text into commands grouped by frame. loadInputScript() fetches the file's text
 * and hands it to parseInputScript(), which splits the lines into words and goes over them twice:
 * first the directives, since the run's length limits the frames, then the commands. Whether a
 * line's first word is a whole number decides which pass deals with it. keyName() and keyCodeOf()
 * mirror each other, so that a key written by the recorder reads back here.
 */
#include "InputScript.h"

#include "CommandLine.h"

#include "engine/core/NumberText.h"
#include "engine/input/EventListener.h"
#include "platform/desktop/HostReports.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace desktop {

namespace {

using Keys = engine::EventListenerKeyboard;

// from_chars takes no leading plus, so one is skipped, while a lone "+" is left to fail. A minus
// is accepted, so callers check the sign themselves. A number too large for int64_t counts as no
// number.
bool wholeNumber(const std::string& word, int64_t& value) {
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(begin, end, value);
    return begin != end && error == std::errc() && ptr == end;
}

// A coordinate: a number from 0 to 1, nothing after it.
bool fraction(const std::string& word, double& value) {
    // A plus is skipped as in wholeNumber(). Comparing with the word's end turns down "0.5x", and
    // both bounds are allowed, so 0 and 1 name the frame's edges.
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    return engine::NumberText::read(begin, end, value) == end && std::isfinite(value) &&
           value >= 0.0 && value <= 1.0;
}

// The words of a line without its comment.
std::vector<std::string> wordsOf(std::string line) {
    // A '#' inside a word cuts it too: "0.5#half" leaves "0.5".
    auto hash = line.find('#');
    if (hash != std::string::npos) {
        line.resize(hash);
    }
    // Splitting on whitespace also drops the carriage return of a Windows line end, which the
    // binary read in loadInputScript() keeps.
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) {
        w.push_back(s);
    }
    return w;
}

// A line without a frame number: how the run was made. "" when it is one,
// else why not.
std::string directive(const std::vector<std::string>& w, InputScript& out) {
    // w must hold at least one word; parseInputScript() skips empty lines before calling. A
    // directive given twice keeps its last value.
    const std::string& name = w[0];
    int64_t number = 0;
    if (name == "dev") {
        if (w.size() != 1) {
            return "dev takes no arguments";
        }
        out.dev = true;
        return {};
    }
    if (name == "size") {
        int width = 0, height = 0;
        if (w.size() != 2 || !parseFrameSize(w[1], width, height)) {
            return "size wants WxH, each from 16 to 8192";
        }
        out.size = std::make_pair(width, height);
        return {};
    }
    if (name == "seed") {
        if (w.size() != 2 || !wholeNumber(w[1], number) || number < 0) {
            return "seed wants a whole number >= 0";
        }
        out.seed = static_cast<uint64_t>(number);
        return {};
    }
    if (name == "frames") {
        if (w.size() != 2 || !wholeNumber(w[1], number) || number < 1) {
            return "frames wants a whole number >= 1";
        }
        out.frames = number;
        return {};
    }
    // A misspelt directive and a frame number too large for int64_t end here as well, since
    // neither is a whole number to wholeNumber().
    return "frame must be a whole number >= 0";
}

} // namespace

// A key given a name here must also be listed in keyCodeOf(), or the recorder would write a name
// the parser refuses.
std::string keyName(int keyCode) {
    switch (keyCode) {
    case Keys::kKeyBack:
        return "back";
    case Keys::kKeySpace:
        return "space";
    case Keys::kKeyP:
        return "p";
    case Keys::kKeyM:
        return "m";
    default:
        return std::to_string(keyCode);
    }
}

// Names are tried first, then numbers up to 0xffff: "65" gives 65 and "65536" is refused. On false
// keyCode is left as it was.
bool keyCodeOf(const std::string& name, int& keyCode) {
    for (int known : {Keys::kKeyBack, Keys::kKeySpace, Keys::kKeyP, Keys::kKeyM}) {
        if (name == keyName(known)) {
            keyCode = known;
            return true;
        }
    }
    int64_t number = 0;
    if (!wholeNumber(name, number) || number < 0 || number > 0xffff) {
        return false;
    }
    keyCode = static_cast<int>(number);
    return true;
}

// On false, out may already hold directives and the commands before the bad line, so the caller
// must not run it.
bool parseInputScript(const std::string& text, InputScript& out, std::string& error,
                      int64_t frames) {
    // Blank and comment lines stay as empty entries, so that index + 1 is the line number named in
    // an error.
    std::vector<std::vector<std::string>> lines;
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(wordsOf(line));
        }
    }
    auto bad = [&](size_t index, const std::string& why) {
        error = "line " + std::to_string(index + 1) + ": " + why;
        return false;
    };
    // The lines that say how the run was made come first, wherever they
    // stand: a recording names its length at its end.
    for (size_t i = 0; i < lines.size(); ++i) {
        int64_t frame = 0;
        if (!lines[i].empty() && !wholeNumber(lines[i][0], frame)) {
            if (std::string why = directive(lines[i], out); !why.empty()) {
                return bad(i, why);
            }
        }
    }
    // A length passed by the caller wins over the script's own line; out.frames keeps the script's
    // value either way.
    const bool ownLength = frames < 0 && out.frames;
    if (ownLength) {
        frames = *out.frames;
    }
    // The last frame a command may use; a window run has no end.
    const int64_t last = frames < 0 ? std::numeric_limits<int64_t>::max() : frames - 1;
    // With 10 frames, last is 9. Without an end, last is the largest int64_t, which no frame
    // exceeds, and this text goes unused.
    const std::string run = "the run's last frame " + std::to_string(last) + " (" +
                            (ownLength ? "frames " : "--frames ") + std::to_string(frames) + ")";
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string>& w = lines[i];
        int64_t frame = 0;
        if (w.empty() || !wholeNumber(w[0], frame)) {
            continue; // a blank line, a comment or a directive
        }
        // A negative number is still a whole number, so the first pass let it by and it is refused
        // here.
        if (frame < 0) {
            return bad(i, "frame must be a whole number >= 0");
        }
        if (frame > last) {
            return bad(i, "frame " + std::to_string(frame) + " is past " + run);
        }
        if (w.size() < 2) {
            return bad(i, "missing verb");
        }
        const std::string& verb = w[1];
        InputCommand c;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            if (w.size() != 4 || !fraction(w[2], c.x) || !fraction(w[3], c.y)) {
                return bad(i, verb + " wants X Y, fractions of the frame from 0 to 1");
            }
            c.verb = verb == "move" ? InputCommand::Verb::Move
                     : verb == "up" ? InputCommand::Verb::Up
                                    : InputCommand::Verb::Down;
            // The up falls one frame later: with 10 frames a tap at 9 is refused, though a down
            // there is accepted. In a run without end this also keeps frame + 1 from overflowing.
            if (verb == "tap" && frame == last) {
                if (frames < 0) {
                    return bad(i, "tap needs a frame after it for its up");
                }
                return bad(i, "tap at frame " + std::to_string(frame) + " lifts at frame " +
                                  std::to_string(frame) + " + 1, past " + run);
            }
            // Lines may name frames in any order, as the map sorts them; commands within one frame
            // keep the order in which they are added.
            out.byFrame[frame].push_back(c);
            if (verb == "tap") {
                c.verb = InputCommand::Verb::Up;
                // The same point is reused: a tap at frame 4 stores Down in 4 and Up in 5.
                out.byFrame[frame + 1].push_back(c);
            }
        } else if (verb == "key" || verb == "press" || verb == "release") {
            if (w.size() != 3 || !keyCodeOf(w[2], c.keyCode)) {
                return bad(i, verb + " wants one key: space, p, m, back or a key code");
            }
            c.verb =
                verb == "release" ? InputCommand::Verb::KeyRelease : InputCommand::Verb::KeyPress;
            out.byFrame[frame].push_back(c);
            // Unlike a tap, both halves fall in the same frame, the press first.
            if (verb == "key") {
                c.verb = InputCommand::Verb::KeyRelease;
                out.byFrame[frame].push_back(c);
            }
        } else if (verb == "back" || verb == "background" || verb == "foreground" ||
                   verb == "focus_lost") {
            if (w.size() != 2) {
                return bad(i, verb + " takes no arguments");
            }
            c.verb = verb == "back"         ? InputCommand::Verb::Back
                     : verb == "background" ? InputCommand::Verb::Background
                     : verb == "foreground" ? InputCommand::Verb::Foreground
                                            : InputCommand::Verb::FocusLost;
            out.byFrame[frame].push_back(c);
        } else if (verb == "host") {
            c.verb = InputCommand::Verb::Host;
            // The check for a missing verb ensures two words, so begin() + 2 is valid; a bare
            // "host" passes an empty list to checkHostReport().
            c.words.assign(w.begin() + 2, w.end());
            if (std::string why = plinkzar::platform::desktop::checkHostReport(c.words);
                !why.empty()) {
                return bad(i, why);
            }
            out.byFrame[frame].push_back(c);
        } else if (verb == "overlay") {
            if (w.size() != 3) {
                return bad(i, "overlay wants one name, e.g. 'overlay menu'");
            }
            c.verb = InputCommand::Verb::Overlay;
            c.words.assign(w.begin() + 2, w.end());
            out.byFrame[frame].push_back(c);
        } else {
            return bad(i, "unknown verb '" + verb + "'");
        }
    }
    return true;
}

bool loadInputScript(const std::string& path, int64_t frames, InputScript& out,
                     std::string& error) {
    std::error_code ec;
    // With ec the check does not throw; a path it cannot examine counts as no folder, and the open
    // below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the input file " + path + " is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The iterators read the buffer without changing the stream's state, so this catches a failed
    // open. An empty file passes, as a script without commands.
    if (!in && !in.eof()) {
        error = "cannot read the input file " + path;
        return false;
    }
    std::string why;
    if (!parseInputScript(text, out, why, frames)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

} // namespace desktop
