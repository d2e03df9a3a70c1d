/*
 * Walks the folders named by the rules and turns each disallowed include into a Finding.
 * checkTree() gathers and sorts the source files; for each one checkFile() looks up its key,
 * matches the include lines, resolves them to paths in the tree and asks the rules. Files without
 * a key and includes that resolve to nothing are passed over. The root and the rules are set by
 * the constructor and only read afterwards.
 */
#include "IncludeChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

namespace includecheck {

namespace fs = std::filesystem;

namespace {

// Paths of the tree are compared as '/'-separated text relative to the root.
std::string relativeTo(const fs::path& path, const fs::path& root) {
    // Works on the path text alone, so symbolic links are not followed here.
    return path.lexically_relative(root).generic_string();
}

// Testing the start is enough for a normalised path, where ".." can only remain in front:
// "a/../../x.h" becomes "../x.h" and is refused.
bool insideRoot(const std::string& rel) {
    return !rel.empty() && rel != "." && rel.rfind("..", 0) != 0;
}

} // namespace

std::string Finding::message() const {
    std::string text = file + ":" + std::to_string(line) + ": includes \"" + include + "\": ";
    if (to.empty()) {
        return text + from + " may not include " + target + " (outside the layers)";
    }
    return text + from + " may not include " + to;
}

// The name must be longer than the ending, so a file called just ".h" does not count. ".h.in"
// needs its own entry because "config.h.in" ends in none of the others.
bool isSourceFile(const std::string& name) {
    for (const char* ext : {".h", ".hpp", ".cpp", ".cc", ".c", ".inl", ".h.in"}) {
        std::string e(ext);
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
            return true;
        }
    }
    return false;
}

IncludeChecker::IncludeChecker(std::string root, LayerRules rules)
    : root_(fs::path(std::move(root)).lexically_normal().generic_string()),
      rules_(std::move(rules)) {}

std::string IncludeChecker::resolve(const std::string& file, const std::string& include) const {
    const fs::path root(root_);
    const fs::path besides = (root / file).parent_path() / include;
    std::error_code ec;
    // A file found beside the including one settles the answer: if it lies outside the root the
    // result is empty, and the path from the root is not tried.
    if (fs::is_regular_file(besides, ec)) {
        std::string rel = relativeTo(besides.lexically_normal(), root);
        return insideRoot(rel) ? rel : std::string();
    }
    const std::string fromRoot = fs::path(include).lexically_normal().generic_string();
    if (!insideRoot(fromRoot)) {
        return {};
    }
    if (fs::is_regular_file(root / fromRoot, ec)) {
        return fromRoot;
    }
    const std::string top = fromRoot.substr(0, fromRoot.find('/'));
    const auto tops = rules_.topFolders();
    // A name without a slash has no folder to go by, so a missing "config.h" stays unresolved,
    // while a missing "app/gen.h" is accepted when a key starts with "app".
    if (fromRoot.find('/') != std::string::npos &&
        std::find(tops.begin(), tops.end(), top) != tops.end()) {
        return fromRoot; // a header the build makes under a folder of ours
    }
    return {};
}

std::vector<Finding> IncludeChecker::checkFile(const std::string& file) const {
    std::vector<Finding> findings;
    const std::string from = rules_.keyOf(file);
    if (from.empty()) {
        return findings;
    }
    // Quotes and angle brackets are matched alike, so <engine/x.h> is judged too; capture 2 is the
    // path. Being static, the expression is compiled once rather than for every file.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(fs::path(root_) / file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::smatch m;
        if (!std::regex_search(text, m, includeLine)) {
            continue;
        }
        const std::string include = m[2];
        const std::string target = resolve(file, include);
        if (target.empty() || rules_.allows(from, target)) {
            continue;
        }
        findings.push_back({file, number, include, target, from, rules_.keyOf(target)});
    }
    return findings;
}

std::vector<Finding> IncludeChecker::checkTree() const {
    std::vector<std::string> files;
    const fs::path root(root_);
    for (const std::string& top : rules_.topFolders()) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec)) {
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(root / top, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && isSourceFile(it->path().filename().string())) {
                files.push_back(relativeTo(it->path(), root));
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Finding> findings;
    for (const std::string& file : files) {
        for (Finding& f : checkFile(file)) {
            findings.push_back(std::move(f));
        }
    }
    return findings;
}

} // namespace includecheck
