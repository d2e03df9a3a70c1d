/*
 * Finds the assets folder from a given path or, without one, from places relative to the
 * executable. locate takes the executable's folder as an argument instead of asking SDL itself,
 * and hands back either a folder or an empty string with a message that tells the user what to do.
 */
#include "AssetsFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

// PLINKZAR_ASSETS_BESIDE_INSTALL and PLINKZAR_ASSETS_BESIDE_BUILD, relative
// paths from the executable's folder, come from hosts/desktop/CMakeLists.txt.

namespace desktop {

namespace {

constexpr const char* kWhatToDo =
    "point --assets at the game's assets folder (a build makes build/assets, an install "
    "<prefix>/share/plinkzar/assets)";

// The error_code overload makes a missing or unreadable path count as no folder instead of
// throwing.
bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace

std::vector<std::string> AssetsFolder::besideExecutable() {
    return {PLINKZAR_ASSETS_BESIDE_INSTALL, PLINKZAR_ASSETS_BESIDE_BUILD};
}

std::string AssetsFolder::executableFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base != nullptr ? base : "";
    // SDL allocates the path for the caller, so it is released here, after the copy into folder.
    SDL_free(base);
    return folder;
}

std::string AssetsFolder::locate(const std::string& given, const std::string& executableFolder,
                                 std::string& error) {
    namespace fs = std::filesystem;
    // A given path that fails is an error; the search below is not tried in its place.
    if (!given.empty()) {
        std::error_code ec;
        if (!fs::exists(given, ec)) {
            error = "the assets folder " + given + " does not exist; " + kWhatToDo;
            return {};
        }
        if (!isFolder(given)) {
            error = "the assets folder " + given + " is not a folder; " + kWhatToDo;
            return {};
        }
        return given;
    }
    std::string tried;
    for (const std::string& relative : besideExecutable()) {
        const std::string candidate =
            (fs::path(executableFolder) / relative).lexically_normal().string();
        // Without the executable's folder the candidate would be resolved against the working
        // directory, so it is passed over.
        if (!executableFolder.empty() && isFolder(candidate)) {
            return candidate;
        }
        tried += (tried.empty() ? "" : ", ") + candidate;
    }
    error = "cannot find the game's assets" +
            (executableFolder.empty() ? std::string(" (the executable's folder is unknown)")
                                      : " (looked in " + tried + ")") +
            "; " + kWhatToDo;
    return {};
}

} // namespace desktop
