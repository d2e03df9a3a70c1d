/*
 * Builds a shell command line that starts the game under SDL's dummy drivers, waits for it to end
 * and returns its exit status with the text of its two output streams. The streams pass through
 * temporary files, which are read back and removed before the result is returned. The query
 * methods then search that kept text.
 */
#include "GameRun.h"

#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace hosts_test {

namespace {

// A word for the shell, quoted.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        // A single quote cannot stand inside a single-quoted shell word, so it closes the word,
        // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

} // namespace

std::vector<std::string> GameRun::linesWith(const std::string& text) const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool GameRun::sanitizerReported() const {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        if (err.find(mark) != std::string::npos || out.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string gameExecutable() {
    const char* chosen = std::getenv("PLINKZAR_EXE");
    // A variable that is set but empty counts as unset.
    return chosen != nullptr && chosen[0] != '\0' ? chosen : PLINKZAR_DEFAULT_EXE;
}

GameRun runGame(const std::vector<std::string>& arguments) {
    // The process id keeps test processes running side by side off each other's files.
    const std::string base =
        (std::filesystem::temp_directory_path() / ("plinkzar-run-" + std::to_string(::getpid())))
            .string();
    std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + quoted(gameExecutable());
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " >" + quoted(base + ".out") + " 2>" + quoted(base + ".err");
    const int raw = std::system(command.c_str());
    GameRun run;
    // system() returns a wait status, not the exit code, so it has to be unpacked.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = plinkzar_test::readFile(base + ".out");
    run.err = plinkzar_test::readFile(base + ".err");
    std::filesystem::remove(base + ".out");
    std::filesystem::remove(base + ".err");
    return run;
}

} // namespace hosts_test
