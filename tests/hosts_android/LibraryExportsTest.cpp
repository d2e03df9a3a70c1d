// libplinkzar.so exports exactly what a host looks up in it: JNI_OnLoad
// (the VM hands itself over), the host activity's native methods under
// their JNI names, and SDL_main (SDL's activity runs it). Everything else
// stays inside, so the library cannot clash with or bind to another copy of
// the engine, SDL's own JNI_OnLoad or the system's libraries.
#include "platform/HostActivityClass.h"
#include "platform/HostContract.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

using namespace plinkzar;

namespace {

// The JNI naming rule for a native method of a class: "Java_", the class
// path with "_" written "_1" and "/" written "_", "_", the method name.
std::string jniName(const std::string& classPath, const std::string& method) {
    std::string out = "Java_";
    for (char c : classPath) {
        if (c == '_') {
            out += "_1";
        } else if (c == '/') {
            out += '_';
        } else {
            out += c;
        }
    }
    return out + "_" + method;
}

std::set<std::string> exportedSymbols(const std::string& library) {
    std::set<std::string> symbols;
    std::string command = std::string(PLINKZAR_NM) + " -D --defined-only --format=posix '" +
                          library + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return symbols;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream words(line);
        std::string name;
        std::string type;
        words >> name >> type;
        // Code and data the library defines; not the version nodes (A).
        if (!name.empty() && type != "A") {
            symbols.insert(name);
        }
    }
    ::pclose(pipe);
    return symbols;
}

TEST(LibraryExportsTest, ExportsExactlyWhatTheHostNeeds) {
    std::set<std::string> expected = {"JNI_OnLoad", "SDL_main"};
    for (const platform::HostMethod& method : platform::HostContract::nativeMethods) {
        expected.insert(jniName(platform::kHostActivityClass, method.name));
    }
    EXPECT_EQ(exportedSymbols(PLINKZAR_LIBRARY), expected);
}

TEST(LibraryExportsTest, TheJniNameRuleEscapesUnderscores) {
    EXPECT_EQ(jniName("org/plinkzar/app/PlinkzarActivity", "onShareDidFinish"),
              "Java_org_plinkzar_app_PlinkzarActivity_onShareDidFinish");
    EXPECT_EQ(jniName("a_b/C", "open_twitter"), "Java_a_1b_C_open_twitter");
}

} // namespace
