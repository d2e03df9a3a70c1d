// Scripted input for headless runs: one command per line, "FRAME VERB ARGS",
// '#' starts a comment. Coordinates are fractions of the frame with the
// origin bottom-left. Verbs: down X Y, move X Y, up X Y, tap X Y (down at
// FRAME, up at FRAME+1), back, background, foreground, host WORDS...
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

/// Parses text; on the first bad line returns false with "line N: why".
bool parseInputScript(const std::string& text, InputScript& out, std::string& error);

} // namespace desktop
