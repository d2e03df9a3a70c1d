// The --input script: any text is refused naming a line, or gives commands
// that all fall inside the run, with coordinates from 0 to 1 and host reports
// the host takes. Read as a window run (no end) and as a run of 100 frames.
#include "FuzzCheck.h"

#include "InputScript.h"

#include "platform/desktop/HostReports.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void read(const std::string& text, int64_t frames) {
    desktop::InputScript script;
    std::string error;
    if (!desktop::parseInputScript(text, script, error, frames)) {
        fuzz::check(error.rfind("line ", 0) == 0, "a refusal names the line");
        return;
    }
    for (const auto& [frame, commands] : script.byFrame) {
        fuzz::check(frame >= 0 && (frames < 0 || frame < frames), "commands fall inside the run");
        for (const desktop::InputCommand& c : commands) {
            fuzz::check(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1,
                        "coordinates are fractions of the frame");
            if (c.verb == desktop::InputCommand::Verb::Host) {
                fuzz::check(plinkzar::platform::desktop::checkHostReport(c.words).empty(),
                            "host reports are ones the host takes");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    read(text, -1);
    read(text, 100);
    return 0;
}
