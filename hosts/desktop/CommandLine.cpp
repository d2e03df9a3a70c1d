#include "CommandLine.h"

#include "platform/desktop/HostReports.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

namespace desktop {

namespace {

bool parseInt(const std::string& s, int64_t& out) {
    if (s.empty()) {
        return false;
    }
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    int64_t a = 0, b = 0;
    if (x == std::string::npos || !parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b)) {
        return false;
    }
    if (a < 16 || b < 16 || a > 8192 || b > 8192) {
        return false;
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// The options that take one non-empty text: where it goes and what it is.
struct TextOption {
    std::string HostOptions::*field;
    const char* what;
};
const std::map<std::string, TextOption> kTextOptions = {
    {"--data-dir", {&HostOptions::dataDir, "a folder"}},
    {"--assets", {&HostOptions::assetsDir, "a folder"}},
    {"--input", {&HostOptions::inputFile, "a file"}},
    {"--trace", {&HostOptions::tracePath, "a file"}},
};

} // namespace

std::string usageText() {
    std::string text =
        "usage: plinkzar [--size WxH] [--data-dir DIR] [--seed N] [--assets DIR] [--autoplay]\n"
        "                [--dev | --demo] [--no-save]\n"
        "       plinkzar --headless --frames N [--size WxH] [--data-dir DIR] [--seed N]\n"
        "                [--input FILE] [--screenshot FRAME:PATH]... [--trace PATH] "
        "[--autoplay] [--dev]\n"
        "                [--no-save]\n"
        "\n"
        "  --dev      the development scene (the playing field alone) instead of the game\n"
        "  --no-save  play on a copy of the data folder: progress of this run is not kept.\n"
        "             Without it the game takes the data folder for itself, and a second\n"
        "             game on the same folder stops, naming the first one's process.\n"
        "\n"
        "  --input FILE: one command a line, FRAME VERB ARGS ('#' starts a comment);\n"
        "  X Y are fractions of the frame, origin bottom-left:\n"
        "    down X Y | move X Y | up X Y | tap X Y (up at FRAME+1) | back | background |\n"
        "    foreground | overlay NAME (a development overlay) | host REPORT ARGS, a\n"
        "    report of the host:\n";
    for (const auto& report : plinkzar::platform::desktop::hostReportForms()) {
        std::string form = std::string("host ") + report.name + " " + report.arguments;
        form.resize(std::max<size_t>(form.size() + 1, 32), ' ');
        text += "      " + form + report.meaning + "\n";
    }
    return text;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    HostOptions o;
    ParseResult result;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!value(v) || !parseSize(v, o.width, o.height)) {
                return fail("--size wants WxH, each from 16 to 8192 (got '" + v + "')");
            }
        } else if (auto text = kTextOptions.find(a); text != kTextOptions.end()) {
            std::string& out = o.*(text->second.field);
            if (!value(out) || out.empty()) {
                return fail(a + " wants " + text->second.what);
            }
        } else if (a == "--seed") {
            int64_t s = 0;
            if (!value(v) || !parseInt(v, s) || s < 0) {
                return fail("--seed wants a whole number >= 0 (got '" + v + "')");
            }
            o.seed = static_cast<uint64_t>(s);
        } else if (a == "--frames") {
            if (!value(v) || !parseInt(v, o.frames) || o.frames < 1) {
                return fail("--frames wants a whole number >= 1 (got '" + v + "')");
            }
        } else if (a == "--screenshot") {
            auto colon = value(v) ? v.find(':') : std::string::npos;
            Screenshot s;
            if (colon == std::string::npos || !parseInt(v.substr(0, colon), s.frame) ||
                s.frame < 0 || colon + 1 >= v.size()) {
                return fail("--screenshot wants FRAME:PATH (got '" + v + "')");
            }
            s.path = v.substr(colon + 1);
            o.screenshots.push_back(s);
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (o.headless && o.frames < 1) {
        return fail("--headless needs --frames N");
    }
    result.options = o;
    return result;
}

} // namespace desktop
