/*
 * Parses the rules text into a map from key to allowed entries, then answers questions about paths
 * from that map. parse() returns either the complete rules or nothing with an error text. keyOf()
 * finds the key a path belongs to, and allows() starts from such a key and climbs from a file key
 * to the folder key above it. Paths are compared purely as text, without looking at the disk.
 */
#include "LayerRules.h"

#include <set>
#include <sstream>

namespace includecheck {

bool isPathPrefix(const std::string& prefix, const std::string& path) {
    if (prefix.empty() || path.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    // The match must end at a component boundary: "engine" covers "engine/a.h" but not
    // "engine2/a.h".
    return path.size() == prefix.size() || path[prefix.size()] == '/';
}

std::optional<LayerRules> LayerRules::parse(const std::string& text, std::string& error) {
    LayerRules rules;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) {
            continue;
        }
        // The colon must touch the key: "app: engine" is accepted, while "app : engine" and a lone
        // ":" are errors.
        if (key.size() < 2 || key.back() != ':') {
            error = "line " + std::to_string(number) + ": wants 'FOLDER: ALLOWED...'";
            return std::nullopt;
        }
        key.pop_back();
        if (rules.allowed_.count(key) != 0) {
            error = "line " + std::to_string(number) + ": '" + key + "' has rules already";
            return std::nullopt;
        }
        // Indexing stores the key even when no entries follow, so "base:" is a valid rule that
        // admits just its own folder.
        auto& allowed = rules.allowed_[key];
        for (std::string entry; words >> entry;) {
            allowed.push_back(entry);
        }
    }
    if (rules.allowed_.empty()) {
        error = "no rules";
        return std::nullopt;
    }
    return rules;
}

bool isFileKey(const std::string& key) {
    auto slash = key.rfind('/');
    // Only the last component is searched: "libs.v2/core" is a folder key, "core/a.h" a file key.
    return key.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
}

std::string LayerRules::keyOf(const std::string& path) const {
    std::string best;
    for (const auto& [key, allowed] : allowed_) {
        if (key.size() > best.size() && isPathPrefix(key, path)) {
            best = key;
        }
    }
    return best;
}

bool LayerRules::allows(const std::string& from, const std::string& target) const {
    // A file key adds its entries to the rules of the folder it lies in.
    for (std::string key = from; !key.empty();) {
        auto rule = allowed_.find(key);
        if (rule == allowed_.end()) {
            return true; // not a checked path
        }
        // A key's own folder includes sub-folders that have keys themselves: "engine" may include
        // "engine/scene/Node.h", but "engine/scene" needs an entry to include "engine/a.h".
        if (isPathPrefix(key, target) || keyOf(target) == key) {
            return true;
        }
        for (const std::string& entry : rule->second) {
            if (isPathPrefix(entry, target)) {
                return true;
            }
        }
        if (!isFileKey(key)) {
            return false;
        }
        auto slash = key.rfind('/');
        // Dropping the last component shortens the key each round, so the loop ends:
        // "app/Main.cpp" goes on to "app", or to an empty key and a refusal when no key covers
        // that folder.
        key = slash == std::string::npos ? std::string() : keyOf(key.substr(0, slash));
    }
    return false;
}

std::vector<std::string> LayerRules::topFolders() const {
    std::set<std::string> tops;
    for (const auto& [key, allowed] : allowed_) {
        tops.insert(key.substr(0, key.find('/')));
    }
    return {tops.begin(), tops.end()};
}

} // namespace includecheck
