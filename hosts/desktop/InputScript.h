// Scripted input for headless runs: one command per line, "FRAME VERB ARGS",
// '#' starts a comment. Coordinates are fractions of the frame with the
// origin bottom-left. Verbs: down X Y, move X Y, up X Y, tap X Y (down at
// FRAME, up at FRAME+1), back, background, foreground, overlay NAME, host
// REPORT ARGS (the reports of platform/desktop/HostReports.h).
//
// Every line is checked before the run starts, so a script never fails
// halfway: a frame the run does not reach (a tap's up included), a
// coordinate that is not a finite number, or a host report that is unknown
// or has bad arguments is an error naming the line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace desktop {

struct InputCommand {
    enum class Verb { Down, Move, Up, Back, Background, Foreground, Host, Overlay };
    Verb verb = Verb::Down;
    float x = 0;
    float y = 0;
    std::vector<std::string> words; // for Host and Overlay
};

struct InputScript {
    std::map<int64_t, std::vector<InputCommand>> byFrame;
    const std::vector<InputCommand>* at(int64_t frame) const {
        auto it = byFrame.find(frame);
        return it == byFrame.end() ? nullptr : &it->second;
    }
};

/// Parses text for a run of `frames` frames (0 to frames - 1; -1: no end, a
/// window run). On the first bad line returns false with "line N: why".
bool parseInputScript(const std::string& text, InputScript& out, std::string& error,
                      int64_t frames = -1);

} // namespace desktop
