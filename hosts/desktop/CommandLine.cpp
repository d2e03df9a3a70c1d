/*
 * Turns the command line into host options and then completes them from the input file.
 * parseCommandLine runs first and reads no file; prepareInput follows, loads the script and lets
 * applyRecordedSettings fill in what the command line left open. Checks that depend on the run's
 * length are therefore made twice, once with the options alone and once after the recording has
 * had its say. Failures travel as message texts, and prepareInput adds the exit status to return.
 */
#include "CommandLine.h"

#include "InputScript.h"

#include "platform/desktop/HostReports.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>

namespace desktop {

namespace {

// Accepts only a text that is a number from end to end: "12x" fails because p stops before the
// end, and a number too large for 64 bits fails through ec. A minus sign is accepted, so callers
// check the range themselves. out may already be changed when the result is false, as with "12x".
bool parseInt(const std::string& s, int64_t& out) {
    if (s.empty()) {
        return false;
    }
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    // tolower is undefined for negative char values, so each character goes through unsigned char;
    // ".PNG" is accepted as well.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".png";
}

// The options that take one non-empty text: where it goes and what it is.
struct TextOption {
    // A pointer to a member, so that one branch of parseCommandLine can write whichever field the
    // option names.
    std::string HostOptions::*field;
    const char* what;
};
// A new option of this kind needs only a row here and its lines in usageText; what completes the
// message "--input wants a file".
const std::map<std::string, TextOption> kTextOptions = {
    {"--data-dir", {&HostOptions::dataDir, "a folder"}},
    {"--assets", {&HostOptions::assetsDir, "a folder"}},
    {"--input", {&HostOptions::inputFile, "a file"}},
    {"--record", {&HostOptions::recordFile, "a file"}},
    {"--trace", {&HostOptions::tracePath, "a file"}},
};

} // namespace

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. w and h are written only after both sides have passed, so a refused size
// leaves them as they were.
bool parseFrameSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    int64_t a = 0, b = 0;
    if (x == std::string::npos || !parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b)) {
        return false;
    }
    // Compared while still 64 bits wide, so a huge number is refused here and not cut down by the
    // casts below.
    if (a < 16 || b < 16 || a > 8192 || b > 8192) {
        return false;
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

std::string versionText() {
    return std::string("plinkzar ") + PLINKZAR_VERSION + "\n";
}

std::string usageText() {
    std::string text =
        "usage: plinkzar [OPTION]...                        play in a window\n"
        "       plinkzar --headless --frames N [OPTION]...  play without a window\n"
        "\n"
        "options (the default in brackets):\n"
        "  --size WxH           the frame in pixels, each side 16 to 8192 [540x960]; a window\n"
        "                       shows it scaled to fit, with dark bars around it\n"
        "  --data-dir DIR       where progress is kept [$XDG_DATA_HOME/plinkzar, else\n"
        "                       ~/.local/share/plinkzar]\n"
        "  --no-save            play on a copy of the data folder: progress of this run is not\n"
        "                       kept [off: the game takes the data folder for itself, and a\n"
        "                       second game on it stops, naming the first one's process]\n"
        "  --seed N             one seed for every random draw, so a run repeats exactly\n"
        "                       [new from the clock each run]\n"
        "  --assets DIR         the game's assets folder [found beside the executable:\n"
        "                       ../share/plinkzar/assets installed, build/assets in a build]\n"
        "  --autoplay           a player that goes through the game by itself [off]\n"
        "  --dev                the development scene (the playing field alone) [off: the game]\n"
        "  --demo               the engine's demo scene [off]\n"
        "  --record FILE        write this run's input to FILE, with its seed, size and length,\n"
        "                       so that --input FILE replays it exactly [off]\n"
        "  --input FILE         play the input in FILE: a recording or a script (below) [none]\n"
        "  --headless           no window and no sound device; every frame advances 1/60 s\n"
        "                       and only screenshotted frames are drawn [off: a window]\n"
        "  --frames N           stop after N frames [headless: required, unless the --input\n"
        "                       recording names its length; window: until it is closed]\n"
        "  --screenshot F:PATH  save frame F (0 to N-1) as drawn, a PNG at PATH ending in\n"
        "                       .png; may be given again [none]\n"
        "  --trace PATH         write the run's events to PATH as JSON Lines [off]\n"
        "  --version            print the version and exit\n"
        "  --help               print this help and exit\n"
        "\n"
        "in a window: the left mouse button is the finger; Escape or Backspace the back key;\n"
        "  Space fires; P pauses or continues; M turns the sound on or off; F11 toggles full\n"
        "  screen; the window can be resized; leaving it during a round pauses the round;\n"
        "  minimising it sends the game to the background. Every run advances a fixed\n"
        "  1/60 s a frame, so a recorded window run replays exactly, headless or not.\n"
        "\n"
        "--input FILE: one command a line, FRAME VERB ARGS ('#' starts a comment);\n"
        "  X Y are fractions of the frame from 0 to 1, origin bottom-left:\n"
        "    down X Y | move X Y | up X Y | tap X Y (up at FRAME+1) | back | key KEY |\n"
        "    press KEY | release KEY (KEY: space, p, m, back or a code) | background |\n"
        "    foreground | focus_lost | overlay NAME (a development overlay) |\n"
        "    host REPORT ARGS, a report of the host:\n";
    // Built from the host's own table of reports, so the help follows that table without an edit
    // here.
    for (const auto& report : plinkzar::platform::desktop::hostReportForms()) {
        std::string form = std::string("host ") + report.name + " " + report.arguments;
        // Pads to column 28 but always leaves at least one space: a form of 20 characters gets 8
        // spaces, one of 30 gets a single space.
        form.resize(std::max<size_t>(form.size() + 1, 28), ' ');
        text += "      " + form + report.meaning + "\n";
    }
    text += "  and lines without a frame that say how a recorded run was made: seed N,\n"
            "  size WxH, frames N, dev (the command line's options take precedence).\n"
            "\n"
            "exit status: 0 the run went as asked; 1 it could not start or keep progress, or a\n"
            "  screenshot was not saved; 2 a bad command line.\n";
    return text;
}

// Frames count from 0, so with --frames 100 the last one is 99 and a screenshot of frame 100 is
// refused. While the length is unknown (frames below 1) there is nothing to compare and every
// screenshot passes. An empty result means no objection.
std::string checkScreenshotFrames(const HostOptions& o) {
    for (const Screenshot& s : o.screenshots) {
        if (o.frames >= 1 && s.frame >= o.frames) {
            return "--screenshot " + std::to_string(s.frame) + ":" + s.path +
                   " is past the run's last frame " + std::to_string(o.frames - 1) + " (--frames " +
                   std::to_string(o.frames) + "); take a frame from 0 to " +
                   std::to_string(o.frames - 1) + " or give more --frames";
        }
    }
    return {};
}

// Changes o in place and returns an empty text when the run can go ahead. Seed and size given on
// the command line win over the recorded ones.
std::string applyRecordedSettings(HostOptions& o, const InputScript& script,
                                  std::vector<std::string>& notes) {
    auto overridden = [&](const std::string& option, const std::string& given,
                          const std::string& recorded) {
        // Giving the recorded value again changes nothing, so only a real difference earns a note.
        if (given != recorded) {
            notes.push_back(option + " " + given + " overrides the recording's " + recorded +
                            ": the run will not repeat the recorded one");
        }
    };
    if (script.seed) {
        if (o.seed) {
            overridden("--seed", std::to_string(*o.seed), std::to_string(*script.seed));
        } else {
            o.seed = script.seed;
        }
    }
    if (script.size) {
        const auto [width, height] = *script.size;
        if (o.sizeGiven) {
            overridden("--size", std::to_string(o.width) + "x" + std::to_string(o.height),
                       std::to_string(width) + "x" + std::to_string(height));
        } else {
            o.width = width;
            o.height = height;
        }
    }
    // A length given on the command line stays in force, and unlike seed and size it leaves no
    // note.
    if (script.frames && o.frames < 0) {
        o.frames = *script.frames;
    }
    // The script can switch the development scene on but not off.
    o.dev = o.dev || script.dev;
    // parseCommandLine lets a headless run without --frames through when an input file is named;
    // here the file has been read, so a length that is still absent is final.
    if (o.headless && o.frames < 1) {
        return "--headless needs --frames N: the input file " + o.inputFile +
               " does not say how many frames its run lasted";
    }
    return checkScreenshotFrames(o);
}

// The result is an exit status: 0 to go on, 1 when the input file could not be loaded, 2 when its
// settings and the options do not fit together. Without an input file, options and script stay
// untouched. Notes may be filled even when the result is 2, so they are worth showing before the
// error.
int prepareInput(HostOptions& options, InputScript& script, std::vector<std::string>& notes,
                 std::string& error) {
    if (options.inputFile.empty()) {
        return 0;
    }
    if (!loadInputScript(options.inputFile, options.frames, script, error)) {
        return 1;
    }
    error = applyRecordedSettings(options, script, notes);
    return error.empty() ? 0 : 2;
}

// Reads the arguments from left to right and stops at the first one that fails or asks for help or
// the version. options is set only at the very end, so a caller has to look at help and version
// before taking an absent options for an error. A repeated option replaces its earlier value,
// except --screenshot, which adds to the list.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    HostOptions o;
    ParseResult result;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the option itself, so it still names the option in messages after value
        // has moved i on.
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so that the loop does not read it as an option. With no argument left it gives false
        // and out keeps its content.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            result.help = true;
            return result;
        } else if (a == "--version") {
            result.version = true;
            return result;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--no-save") {
            o.noSave = true;
        } else if (a == "--size") {
            if (!value(v) || !parseFrameSize(v, o.width, o.height)) {
                return fail("--size wants WxH, each from 16 to 8192 (got '" + v + "')");
            }
            // Recorded apart from the numbers, so that asking for the default size still counts as
            // a choice and beats a recording's size.
            o.sizeGiven = true;
        } else if (auto text = kTextOptions.find(a); text != kTextOptions.end()) {
            std::string& out = o.*(text->second.field);
            // An empty argument, as a shell makes from "", is refused just like an absent one.
            if (!value(out) || out.empty()) {
                return fail(a + " wants " + text->second.what);
            }
        } else if (a == "--seed") {
            int64_t s = 0;
            // Parsed as a signed number, so seeds end at the largest signed 64-bit value; the
            // check for a negative number makes the cast below exact.
            if (!value(v) || !parseInt(v, s) || s < 0) {
                return fail("--seed wants a whole number >= 0 (got '" + v + "')");
            }
            o.seed = static_cast<uint64_t>(s);
        } else if (a == "--frames") {
            if (!value(v) || !parseInt(v, o.frames) || o.frames < 1) {
                return fail("--frames wants a whole number >= 1 (got '" + v + "')");
            }
        } else if (a == "--screenshot") {
            // Only the first colon separates, so the path may hold more: "5:a:b.png" is frame 5 at
            // "a:b.png". An absent value is treated like one without a colon.
            auto colon = value(v) ? v.find(':') : std::string::npos;
            Screenshot s;
            if (colon == std::string::npos || !parseInt(v.substr(0, colon), s.frame) ||
                s.frame < 0 || colon + 1 >= v.size()) {
                return fail("--screenshot wants FRAME:PATH (got '" + v + "')");
            }
            s.path = v.substr(colon + 1);
            if (!endsWithPng(s.path)) {
                return fail("--screenshot saves PNG pictures: give a PATH ending in .png (got '" +
                            s.path + "')");
            }
            o.screenshots.push_back(s);
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // With an input file the decision waits for applyRecordedSettings, as a recording may name its
    // length.
    if (o.headless && o.frames < 1 && o.inputFile.empty()) {
        return fail("--headless needs --frames N (how many frames to play)");
    }
    // Done after the loop, because --frames may come after --screenshot on the command line.
    if (std::string why = checkScreenshotFrames(o); !why.empty()) {
        return fail(why);
    }
    result.options = o;
    return result;
}

} // namespace desktop
