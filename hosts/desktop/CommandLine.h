// The command line of the desktop host: parsed into HostOptions, or a usage
// error naming the bad option and what it wants (the caller prints it and
// exits with code 2). --help and --version are answered by the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct InputScript;

struct Screenshot {
    int64_t frame = 0;
    std::string path;
};

struct HostOptions {
    int width = 540;
    int height = 960;
    bool sizeGiven = false; // --size was on the command line
    std::string dataDir;    // empty: the user's data folder
    std::string assetsDir;  // empty: found beside the executable (AssetsFolder)
    std::optional<uint64_t> seed;
    bool headless = false;
    int64_t frames =
        -1; // headless: from --frames or the --input recording; window: -1 = until closed
    std::string inputFile;
    std::string recordFile; // --record: where this run's input is written
    std::vector<Screenshot> screenshots;
    std::string tracePath;
    bool autoplay = false;
    bool demo = false;   // the engine demo scene instead of the game
    bool dev = false;    // the development scene (the field alone) instead of the game
    bool noSave = false; // play on a copy of the data folder: progress not kept
    // Set by a phone's host, not by options: the window fills the display
    // (the frame size is the display's), and the assets are read from the
    // app package through SDL's file access (assetsDir: a folder of the
    // package, "" for its root).
    bool fullscreen = false;
    bool packagedAssets = false;
};

struct ParseResult {
    std::optional<HostOptions> options;
    std::string error; // set when options is empty
    bool help = false;
    bool version = false;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
/// "" when every screenshot falls inside a run of options.frames frames
/// (any frame when the run has no end); else the error naming the first
/// that does not.
std::string checkScreenshotFrames(const HostOptions& options);
/// Takes what an --input recording says of its run (seed, size, length,
/// the development scene) where the command line said nothing. Adds a note
/// for each value the command line overrides (the replay then differs from
/// the recording). Returns "" or the error of a run that still cannot go
/// (headless without a length, a screenshot past the end).
std::string applyRecordedSettings(HostOptions& options, const InputScript& script,
                                  std::vector<std::string>& notes);
/// Reads options.inputFile, when given, into script and takes what a
/// recording says of its run (applyRecordedSettings, whose notes are added).
/// Returns 0, or the exit status of a refusal with error set: 1 for a file
/// that cannot be read or a line that cannot be played, 2 for a run that
/// still cannot go.
int prepareInput(HostOptions& options, InputScript& script, std::vector<std::string>& notes,
                 std::string& error);
/// WxH, each side from 16 to 8192.
bool parseFrameSize(const std::string& text, int& width, int& height);
std::string usageText();
std::string versionText();

} // namespace desktop
