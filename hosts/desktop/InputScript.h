// Scripted input: one command per line, "FRAME VERB ARGS", '#' starts a
// comment. Coordinates are fractions of the frame, from 0 to 1, with the
// origin bottom-left. Verbs: down X Y, move X Y, up X Y, tap X Y (down at
// FRAME, up at FRAME+1), back (the back key's release), key NAME (a key
// pressed and released), press NAME, release NAME, background, foreground,
// focus_lost (the window lost the input focus), overlay NAME, host REPORT
// ARGS (the reports of platform/desktop/HostReports.h). A key NAME is
// space, p, m, back or an engine key code.
//
// A line without a frame number says how the run was made, so that a
// recording (--record) replays as it was played: "seed N", "size WxH",
// "frames N" (how many frames the run lasted) and "dev" (the development
// scene). The command line's own options take precedence.
//
// Every line is checked before the run starts, so a script never fails
// halfway: a frame the run does not reach (a tap's up included), a
// coordinate that is not a number from 0 to 1, text after a command's
// arguments, or a host report that is unknown or has bad arguments is an
// error naming the line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct InputCommand {
    enum class Verb {
        Down,
        Move,
        Up,
        Back,
        KeyPress,
        KeyRelease,
        Background,
        Foreground,
        FocusLost,
        Host,
        Overlay
    };
    Verb verb = Verb::Down;
    // Fractions of the frame, read as doubles: a point is the fraction times
    // the frame size in double, rounded to the engine's float once, so every
    // float point has a fraction that gives it back exactly.
    double x = 0;
    double y = 0;
    int keyCode = 0;                // KeyPress, KeyRelease
    std::vector<std::string> words; // for Host and Overlay
};

struct InputScript {
    std::map<int64_t, std::vector<InputCommand>> byFrame;
    // How the recorded run was made ("seed", "size", "frames", "dev" lines).
    std::optional<uint64_t> seed;
    std::optional<std::pair<int, int>> size;
    std::optional<int64_t> frames;
    bool dev = false;

    const std::vector<InputCommand>* at(int64_t frame) const {
        auto it = byFrame.find(frame);
        return it == byFrame.end() ? nullptr : &it->second;
    }
};

/// Parses text for a run of `frames` frames (0 to frames - 1; -1: as many
/// as the script's own "frames" line says, else no end, a window run). On
/// the first bad line returns false with "line N: why".
bool parseInputScript(const std::string& text, InputScript& out, std::string& error,
                      int64_t frames = -1);

/// Reads the file and parses it as parseInputScript does; a folder, or a
/// file that cannot be read, is an error naming it.
bool loadInputScript(const std::string& path, int64_t frames, InputScript& out, std::string& error);

/// The name of a key code in a script ("space", "p", "m", "back", else the
/// number), and the code of a name; false for a name that is none.
std::string keyName(int keyCode);
bool keyCodeOf(const std::string& name, int& keyCode);

} // namespace desktop
