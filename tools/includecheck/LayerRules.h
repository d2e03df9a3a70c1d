// The layer drawing as data: for each folder (or single file) of the tree,
// the folders and files it may include besides its own. Read from a text
// file of lines "KEY: ALLOWED..." ('#' starts a comment).
//
// A path belongs to the longest key that is a prefix of it by whole path
// components ("engine/scene/Node.cpp" before "engine/scene" before
// "engine"), so a sub-folder or a single file can have rules of its own.
// An allowed entry admits every path below it: "engine" admits all of the
// engine, "engine/director/Director.h" just that header. A key that names a
// file adds its entries to the rules of the folder it lies in: that is how
// a single file is let reach past its layer, with the reason beside it.
// Paths outside every key (tests, benchmarks) are not checked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace includecheck {

class LayerRules {
public:
    /// Parses the rules text; on a bad line returns nothing and sets error
    /// to "line N: why".
    static std::optional<LayerRules> parse(const std::string& text, std::string& error);

    /// The key a path (relative to the root, '/' separated) belongs to, or
    /// empty when no key covers it.
    std::string keyOf(const std::string& path) const;
    /// Whether a file under key `from` may include the file at `target`.
    bool allows(const std::string& from, const std::string& target) const;
    /// The top-level folders named by the keys, for walking the tree.
    std::vector<std::string> topFolders() const;

private:
    std::map<std::string, std::vector<std::string>> allowed_;
};

/// True when `prefix` is `path` or a leading run of its components.
bool isPathPrefix(const std::string& prefix, const std::string& path);
/// True when a key names a file (its last component has a '.').
bool isFileKey(const std::string& key);

} // namespace includecheck
