/*
 * Resolves a name to a path and reads the file there, reporting either failure as an empty
 * optional.
 */
#include "engine/skeleton/ReadAssetFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

std::optional<std::string> readAssetFile(const char* kind, const std::string& file,
                                         std::string* fullPath) {
    auto& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(file);
    if (path.empty()) {
        log("%s %s: file not found", kind, file.c_str());
        return std::nullopt;
    }
    std::string content = files.getStringFromFile(path);
    // An empty file and a failed read both arrive as an empty string, so they share one message.
    if (content.empty()) {
        log("%s %s: empty or unreadable", kind, file.c_str());
        return std::nullopt;
    }
    // Written only on success; after a failure the caller's string is unchanged.
    if (fullPath) {
        *fullPath = path;
    }
    return content;
}

} // namespace engine
