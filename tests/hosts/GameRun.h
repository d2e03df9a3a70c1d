// Runs the game executable as a player or a script would, and keeps what it
// said: the exit status and both output streams. The executable is the one
// PLINKZAR_EXE names (a sanitizer build, say), else the one of this tree.
#pragma once

#include <string>
#include <vector>

namespace hosts_test {

struct GameRun {
    int status = -1; // the exit status; -1 when it did not exit (a signal)
    std::string out;
    std::string err;

    /// The lines of err that contain text.
    std::vector<std::string> linesWith(const std::string& text) const;
    /// A sanitizer report in the output (the run is then a failure whatever
    /// its status).
    bool sanitizerReported() const;
};

/// The executable the tests run.
std::string gameExecutable();
/// Runs it with these arguments (each passed as one word) in a shell with
/// the dummy SDL drivers, waiting for it to end.
GameRun runGame(const std::vector<std::string>& arguments);

} // namespace hosts_test
