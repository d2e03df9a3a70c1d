// The command line: any words (the input split at zero bytes and line
// breaks) give options within their ranges, help, or an error message.
#include "FuzzCheck.h"

#include "CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Cuts the input into words, passes them to desktop::parseCommandLine and checks whichever outcome
// comes back. Help and version end the check early, and a result without options must carry an
// error. Otherwise the options are tested against each other as well as one by one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Starting with one empty word keeps args.back() valid; "a\n\nb" gives "a", an empty word and
    // "b".
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            args.emplace_back();
        } else {
            args.back().push_back(c);
        }
    }
    desktop::ParseResult result = desktop::parseCommandLine(args);
    if (result.help || result.version) {
        return 0;
    }
    if (!result.options) {
        fuzz::check(!result.error.empty(), "a refusal says why");
        return 0;
    }
    const desktop::HostOptions& o = *result.options;
    fuzz::check(o.width >= 16 && o.width <= 8192 && o.height >= 16 && o.height <= 8192,
                "the frame size is in range");
    fuzz::check(!o.headless || o.frames >= 1 || !o.inputFile.empty(),
                "a headless run has frames, or an input that may name them");
    for (const desktop::Screenshot& shot : o.screenshots) {
        // With 10 frames the last allowed shot is frame 9; below 1 there is no upper limit to
        // test.
        fuzz::check(o.frames < 1 || shot.frame < o.frames, "a screenshot falls inside the run");
    }
    for (const desktop::Screenshot& shot : o.screenshots) {
        fuzz::check(shot.frame >= 0 && !shot.path.empty(), "a screenshot has a frame and a path");
    }
    return 0;
}
