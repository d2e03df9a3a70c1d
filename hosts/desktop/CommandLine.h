// The command line of the desktop host: parsed into HostOptions, or a usage
// error naming the bad option (the caller prints it and exits with code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Screenshot {
    int64_t frame = 0;
    std::string path;
};

struct HostOptions {
    int width = 540;
    int height = 960;
    std::string dataDir;   // empty: the user's data folder
    std::string assetsDir; // empty: the built assets tree
    std::optional<uint64_t> seed;
    bool headless = false;
    int64_t frames = -1; // headless: required; window: -1 = until closed
    std::string inputFile;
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
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

} // namespace desktop
