// Checks the include lines of a source tree against the layer rules: every
// `#include` of a checked file that resolves to a file of the tree must
// point at its own key or at one the rules allow. Reports each offending
// line with its file and line number.
//
// An include resolves as the compiler would look for it: first next to the
// including file, then from the root of the tree (every library puts the
// root on the include path). A path that is neither but starts with a
// folder the rules name (a header the build generates, such as
// "platform/HostActivityClass.h") is taken as that path. Anything else is
// outside the tree (system and package headers) and is not judged.
#pragma once

#include "LayerRules.h"

#include <string>
#include <vector>

namespace includecheck {

struct Finding {
    std::string file;    // relative to the root
    int line = 0;        // 1-based
    std::string include; // as written
    std::string target;  // resolved, relative to the root
    std::string from;    // the key of the file
    std::string to;      // the key of the target (empty: outside every key)

    /// "app/X.cpp:3: includes \"hosts/desktop/Y.h\": app may not include hosts/desktop"
    std::string message() const;
};

class IncludeChecker {
public:
    IncludeChecker(std::string root, LayerRules rules);

    /// Every offending include of the checked folders, by file then line.
    std::vector<Finding> checkTree() const;
    /// The offending includes of one file (path relative to the root).
    std::vector<Finding> checkFile(const std::string& file) const;

private:
    /// The include's target relative to the root, or empty when it lies
    /// outside the tree.
    std::string resolve(const std::string& file, const std::string& include) const;

    std::string root_;
    LayerRules rules_;
};

/// Whether a file name is C or C++ source the checker reads.
bool isSourceFile(const std::string& name);

} // namespace includecheck
