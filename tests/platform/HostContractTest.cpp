// The Java host classes against the native side: the Android host activity
// and the JNI tests' host class must both be the class the bridge calls,
// declare every host method with the signature the bridge uses, declare
// exactly the native methods the game exports, and load the same library.
// Read from the sources, since the Android class cannot be compiled here.
#include "platform/HostContract.h"
#include "platform/HostActivityClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using platform::HostContract;
using platform::HostMethod;

// Reads a Java source file with regular expressions and compares what it finds with the tables in
// HostContract. readJavaClass strips the comments, then fills a JavaClass with the class path, the
// static methods, the native methods and the loaded libraries. Java types are turned into JNI
// descriptors on the way, so signatures can be compared as plain strings. The parameterised
// fixture reads one host source before each test, and the test bodies look only at the resulting
// JavaClass. A last test runs the reader on a small class written to a temporary file.
struct JavaClass {
    bool read = false;
    std::string classPath;                            // package and class name, with "/"
    std::map<std::string, std::string> staticMethods; // name -> JNI signature
    std::map<std::string, std::string> nativeMethods;
    // System.loadLibrary calls, then the entries of a LIBRARIES list (the
    // libraries SDL's activity loads, the main one last), in order.
    std::vector<std::string> loadedLibraries;
};

std::string withoutComments(const std::string& source) {
    static const std::regex comments(R"(/\*[\s\S]*?\*/|//[^\n]*)");
    return std::regex_replace(source, comments, " ");
}

// Turns a Java type into its JNI descriptor: each trailing "[]" becomes a leading "[", then the
// element type is looked up. "int[][]" gives "[[I" and "String[]" gives "[Ljava/lang/String;".
std::string descriptor(std::string type) {
    static const std::map<std::string, std::string> simple = {
        {"void", "V"}, {"boolean", "Z"}, {"byte", "B"},  {"char", "C"},  {"short", "S"},
        {"int", "I"},  {"long", "J"},    {"float", "F"}, {"double", "D"}};
    std::string arrays;
    while (type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0) {
        arrays += "[";
        type.resize(type.size() - 2);
    }
    auto it = simple.find(type);
    if (it != simple.end()) {
        return arrays + it->second;
    }
    if (type == "String" || type == "java.lang.String") {
        return arrays + "Ljava/lang/String;";
    }
    // The "?" keeps an unknown type from matching a real descriptor, while the type's name still
    // shows up in the failure message.
    return arrays + "L?" + type + ";"; // a type the contract never uses
}

// Builds a JNI signature from the text between the parentheses and the return type: "String tag,
// long state" with "void" gives "(Ljava/lang/String;J)V". An empty list gives "()" before the
// result.
std::string signature(const std::string& params, const std::string& result) {
    std::string out = "(";
    std::stringstream list(params);
    std::string param;
    static const std::regex typeAndName(R"(^\s*(?:final\s+)?([\w.\[\]]+)\s+\w+\s*$)");
    while (std::getline(list, param, ',')) {
        std::smatch m;
        if (std::regex_match(param, m, typeAndName)) {
            out += descriptor(m[1]);
        } else if (param.find_first_not_of(" \t\n") != std::string::npos) {
            // A parameter that doesn't parse leaves a mark instead of vanishing; otherwise a
            // shorter signature could match by accident. Blank text adds nothing.
            out += "?";
        }
    }
    return out + ")" + descriptor(result);
}

// A file that can't be opened returns with read still false, which tells it apart from a file with
// no matching declarations.
JavaClass readJavaClass(const std::string& path) {
    JavaClass java;
    std::ifstream in(path);
    if (!in) {
        return java;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string source = withoutComments(buffer.str());
    java.read = true;

    std::smatch m;
    static const std::regex package(R"(\bpackage\s+([\w.]+)\s*;)");
    std::string packagePath;
    if (std::regex_search(source, m, package)) {
        // JNI separates packages with "/", so "a.b" becomes "a/b/". Without a package line the
        // prefix stays empty.
        packagePath = std::regex_replace(m[1].str(), std::regex("\\."), "/") + "/";
    }
    static const std::regex topClass(R"(\bpublic\s+(?:final\s+)?class\s+(\w+))");
    if (std::regex_search(source, m, topClass)) {
        java.classPath = packagePath + m[1].str();
    }

    // The groups are the modifiers, the return type, the name and the parameters. At least one
    // modifier is required, which keeps plain calls in method bodies from matching; the parameters
    // may run over several lines.
    static const std::regex method(
        R"(((?:\b(?:public|protected|private|static|native|final|synchronized)\s+)+)([\w.\[\]]+)\s+(\w+)\s*\(([^)]*)\))");
    for (std::sregex_iterator it(source.begin(), source.end(), method), end; it != end; ++it) {
        const std::string modifiers = (*it)[1];
        // Instance methods are skipped, so a host method that lost its "static" shows up as
        // missing.
        if (!std::regex_search(modifiers, std::regex(R"(\bstatic\b)"))) {
            continue;
        }
        const std::string sig = signature((*it)[4], (*it)[2]);
        if (std::regex_search(modifiers, std::regex(R"(\bnative\b)"))) {
            java.nativeMethods[(*it)[3]] = sig;
        } else {
            // The maps are keyed by name alone, so of several overloads the last one in the source
            // is kept.
            java.staticMethods[(*it)[3]] = sig;
        }
    }
    static const std::regex load(R"(System\.loadLibrary\(\s*"([^"]*)\"\s*\))");
    for (std::sregex_iterator it(source.begin(), source.end(), load), end; it != end; ++it) {
        java.loadedLibraries.push_back((*it)[1]);
    }
    static const std::regex list(R"(\bString\s*\[\]\s*LIBRARIES\s*=\s*\{([^}]*)\})");
    if (std::regex_search(source, m, list)) {
        // The entries are copied into a named string because the iterators below point into it and
        // need it to outlive the loop.
        const std::string entries = m[1];
        static const std::regex quoted(R"re("([^"]*)")re");
        for (std::sregex_iterator it(entries.begin(), entries.end(), quoted), end; it != end;
             ++it) {
            java.loadedLibraries.push_back((*it)[1]);
        }
    }
    return java;
}

struct Source {
    const char* what;
    std::string path;
};

// GoogleTest finds this overload through the namespace of Source and uses it when it prints the
// parameter.
void PrintTo(const Source& s, std::ostream* os) {
    *os << s.what;
}

class HostContractTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        java_ = readJavaClass(GetParam().path);
        // A fatal failure in SetUp keeps the test body from running, so an unreadable file gives
        // one clear message instead of a string of mismatches.
        ASSERT_TRUE(java_.read) << "cannot read " << GetParam().path;
    }
    JavaClass java_;
};

TEST_P(HostContractTest, IsTheClassTheBridgeCalls) {
    EXPECT_EQ(java_.classPath, platform::kHostActivityClass);
}

TEST_P(HostContractTest, DeclaresEveryHostMethodWithTheBridgesSignature) {
    for (const HostMethod& m : HostContract::hostMethods) {
        auto it = java_.staticMethods.find(m.name);
        // This has to be an ASSERT, since the next line dereferences the iterator. The first
        // missing method therefore ends the test.
        ASSERT_NE(it, java_.staticMethods.end()) << "no static method " << m.name;
        EXPECT_EQ(it->second, m.signature) << m.name;
    }
}

TEST_P(HostContractTest, DeclaresExactlyTheNativeMethodsTheGameExports) {
    std::map<std::string, std::string> expected;
    for (const HostMethod& m : HostContract::nativeMethods) {
        expected[m.name] = m.signature;
    }
    // Comparing whole maps catches an extra native method as well as a missing one. The host
    // method test above is looser and accepts additional static methods.
    EXPECT_EQ(java_.nativeMethods, expected);
}

// The game's library is the last one loaded (SDL's activity runs the main
// function of its last library), and the only one of the game's.
TEST_P(HostContractTest, LoadsTheGamesLibraryLast) {
    // Calling back() on an empty vector is undefined, so the test stops here if no library was
    // found.
    ASSERT_FALSE(java_.loadedLibraries.empty());
    EXPECT_EQ(java_.loadedLibraries.back(), "plinkzar");
    EXPECT_EQ(std::count(java_.loadedLibraries.begin(), java_.loadedLibraries.end(), "plinkzar"),
              1);
}

// The class path uses "/" and so also serves as the path of the Java file below the source folder.
INSTANTIATE_TEST_SUITE_P(JavaHosts, HostContractTest,
                         ::testing::Values(Source{"android_activity",
                                                  std::string(PLINKZAR_SOURCE_DIR) +
                                                      "/hosts/android/src/" +
                                                      platform::kHostActivityClass + ".java"},
                                           Source{"test_host", PLINKZAR_TEST_HOST_SOURCE}),
                         [](const auto& info) { return std::string(info.param.what); });

// The reader itself, on a class that gets everything wrong at once.
TEST(HostContractReaderTest, SeesWrongSignaturesMissingMethodsAndCommentedOutCode) {
    const std::string path = ::testing::TempDir() + "host_contract_reader_test.java";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(path) << "package a.b;\n"
                           "public class C {\n"
                           "  // public static void open_twitter() {}\n"
                           "  /* static native void onShareDidFinish(boolean s); */\n"
                           "  public static int isHeyzapAvailable() { return 0; }\n"
                           "  public static void showShareImageWithText(final String t) {}\n"
                           "  static native void heyzapVideoCompleted(String tag, long state);\n"
                           "  public void open_facebook() {}\n"
                           "}\n";
    JavaClass java = readJavaClass(path);
    EXPECT_EQ(java.classPath, "a/b/C");
    // Neither commented-out method appears, nor does open_facebook, which isn't static. The wrong
    // types are kept as declared: an int result gives "()I", and "final" leaves no trace in the
    // signature.
    EXPECT_EQ(java.staticMethods, (std::map<std::string, std::string>{
                                      {"isHeyzapAvailable", "()I"},
                                      {"showShareImageWithText", "(Ljava/lang/String;)V"}}));
    EXPECT_EQ(java.nativeMethods, (std::map<std::string, std::string>{
                                      {"heyzapVideoCompleted", "(Ljava/lang/String;J)V"}}));
}

} // namespace
