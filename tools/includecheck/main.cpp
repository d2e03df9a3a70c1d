// includecheck ROOT RULES: checks every include of the source tree at ROOT
// against the layer rules in RULES. Prints one line per offending include
// ("file:line: ...") and exits 1 when there is any, 0 when there is none,
// 2 when the arguments or the rules are unusable.
#include "IncludeChecker.h"
#include "LayerRules.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kUsage =
    "usage: includecheck ROOT RULES\n"
    "  checks every include of the source tree at ROOT against the layer rules in\n"
    "  RULES (tools/includecheck/layers.txt); prints one line per offending include.\n"
    "  exit status: 0 none, 1 some, 2 unusable arguments or rules\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::fprintf(stderr, "includecheck: cannot read %s\n", argv[2]);
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto rules = includecheck::LayerRules::parse(text.str(), error);
    if (!rules) {
        std::fprintf(stderr, "includecheck: %s: %s\n", argv[2], error.c_str());
        return 2;
    }
    includecheck::IncludeChecker checker(argv[1], *rules);
    const auto findings = checker.checkTree();
    for (const auto& f : findings) {
        std::printf("%s\n", f.message().c_str());
    }
    if (!findings.empty()) {
        std::printf("includecheck: %zu include(s) against the layers in %s\n", findings.size(),
                    argv[2]);
        return 1;
    }
    return 0;
}
