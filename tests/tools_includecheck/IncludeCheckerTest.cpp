// The include check against the tree's own layer rules, on small planted
// trees: wrong includes are found with their file and line, allowed ones
// pass, and the executable fails a tree that holds one.
#include "IncludeChecker.h"
#include "LayerRules.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

using includecheck::IncludeChecker;
using includecheck::LayerRules;
using plinkzar_test::TempFolder;

// Plants small source trees in temporary folders and checks them against the real rules file, so a
// change to the layer rules can change which cases here hold. The planted cases judge one include
// each through checkFile(), a further test walks a whole tree with checkTree(), and another runs
// the built executable and reads its exit status and output. The last test feeds bad text straight
// to LayerRules::parse(). If the rules file does not parse, this helper fails the calling test and
// returns empty rules.
LayerRules treeRules() {
    std::string error;
    auto rules = LayerRules::parse(plinkzar_test::readFile(INCLUDECHECK_RULES), error);
    EXPECT_TRUE(rules) << error;
    return rules ? *rules : LayerRules();
}

// A file whose third line includes `include`.
std::string sourceIncluding(const std::string& include) {
    return "// planted\n\n#include " + include + "\n";
}

struct IncludeCase {
    const char* name;
    const char* file;     // the including file
    const char* include;  // as written, with its quotes or brackets
    const char* existing; // a file of the tree the include finds ("" for none)
    bool allowed;
};
// GoogleTest finds this overload by the argument's type and uses it to name a failing case.
void PrintTo(const IncludeCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedIncludeTest : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(PlantedIncludeTest, IsJudgedByTheLayerDrawing) {
    const IncludeCase& c = GetParam();
    TempFolder tree("plinkzar-includes");
    tree.write(c.file, sourceIncluding(c.include));
    // Reads the first character, so a case without such a file must give an empty string and not a
    // null pointer.
    if (*c.existing) {
        tree.write(c.existing, "#pragma once\n");
    }
    // The checker gets the root, and checkFile() a path relative to it. Findings name the file by
    // that same relative path.
    IncludeChecker checker(tree.path(), treeRules());
    auto findings = checker.checkFile(c.file);
    if (c.allowed) {
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(findings.empty()) << findings.front().message();
    } else {
        // Must be an ASSERT: it ends the test before an empty list is indexed below.
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].file, c.file);
        EXPECT_EQ(findings[0].line, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, PlantedIncludeTest,
    ::testing::Values(
        IncludeCase{"EngineIncludesGameplay", "engine/core/Log.cpp", "\"gameplay/Ball.h\"",
                    "gameplay/Ball.h", false},
        IncludeCase{"ProgressIncludesApp", "progress/Shop.cpp", "\"app/Game.h\"", "app/Game.h",
                    false},
        IncludeCase{"GameplayIncludesToolkit", "gameplay/Ball.cpp", "\"toolkit/KVButton.h\"",
                    "toolkit/KVButton.h", false},
        IncludeCase{"ToolkitIncludesGameplay", "toolkit/KVButton.cpp", "\"gameplay/Ball.h\"",
                    "gameplay/Ball.h", false},
        IncludeCase{"PlatformIncludesProgress", "platform/AdManager.cpp",
                    "\"progress/SoundDirector.h\"", "progress/SoundDirector.h", false},
        IncludeCase{"HostIncludesGameplay", "hosts/desktop/main.cpp", "\"gameplay/Gameplayb2d.h\"",
                    "gameplay/Gameplayb2d.h", false},
        IncludeCase{"HostIncludesProgress", "hosts/desktop/main.cpp",
                    "\"progress/KVUserDefault.h\"", "progress/KVUserDefault.h", false},
        IncludeCase{"ToolIncludesApp", "tools/savetool/main.cpp", "\"app/Game.h\"", "app/Game.h",
                    false},
        IncludeCase{"RelativePathIntoApp", "progress/Shop.cpp", "\"../app/Game.h\"", "app/Game.h",
                    false},
        IncludeCase{"GameIncludesATestHeader", "app/Game.cpp", "\"tests/support/TempFolder.h\"",
                    "tests/support/TempFolder.h", false},
        IncludeCase{"MissingHeaderOfAnotherLayer", "progress/Shop.cpp", "\"app/Generated.h\"", "",
                    false},
        IncludeCase{"SceneIncludesActions", "engine/scene/Sprite.cpp",
                    "\"engine/actions/Action.h\"", "engine/actions/Action.h", false},
        IncludeCase{"SceneIncludesATransition", "engine/scene/Sprite.cpp",
                    "\"engine/director/TransitionFade.h\"", "engine/director/TransitionFade.h",
                    false},
        IncludeCase{"RenderIncludesScene", "engine/render/Texture2D.cpp", "\"engine/scene/Node.h\"",
                    "engine/scene/Node.h", false},
        IncludeCase{"AppIncludesPlatform", "app/GameScene.cpp", "\"platform/AdManager.h\"",
                    "platform/AdManager.h", true},
        IncludeCase{"AppIncludesGameplay", "app/GameScene.cpp", "\"gameplay/Gameplayb2d.h\"",
                    "gameplay/Gameplayb2d.h", true},
        IncludeCase{"HostIncludesApp", "hosts/desktop/main.cpp", "\"app/GameApplication.h\"",
                    "app/GameApplication.h", true},
        IncludeCase{"GameplayIncludesProgress", "gameplay/Ball.cpp", "\"progress/SoundDirector.h\"",
                    "progress/SoundDirector.h", true},
        IncludeCase{"ToolIncludesProgress", "tools/savetool/main.cpp", "\"progress/Shop.h\"",
                    "progress/Shop.h", true},
        IncludeCase{"SameFolderByName", "app/GameScene.cpp", "\"GameScene.h\"", "app/GameScene.h",
                    true},
        IncludeCase{"SystemHeader", "engine/core/Log.cpp", "<vector>", "", true},
        IncludeCase{"HeaderTheBuildMakes", "app/GameScene.cpp", "\"platform/HostActivityClass.h\"",
                    "", true},
        IncludeCase{"SceneReachesTheDirectorHeader", "engine/scene/Sprite.cpp",
                    "\"engine/director/Director.h\"", "engine/director/Director.h", true},
        IncludeCase{"NodeReachesTheServices", "engine/scene/Node.cpp",
                    "\"engine/actions/ActionManager.h\"", "engine/actions/ActionManager.h", true},
        IncludeCase{"ActionsDriveNodes", "engine/actions/MoveActions.cpp",
                    "\"engine/scene/Node.h\"", "engine/scene/Node.h", true},
        IncludeCase{"TestsAreNotChecked", "tests/app/GameTest.cpp", "\"hosts/desktop/Host.h\"",
                    "hosts/desktop/Host.h", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IncludeCheckerTest, FindingNamesTheFileTheLineAndTheLayers) {
    TempFolder tree("plinkzar-includes");
    tree.write("progress/Shop.cpp", sourceIncluding("\"app/Game.h\""));
    tree.write("app/Game.h", "#pragma once\n");
    // The opposite direction is allowed, so the two files including each other's headers still
    // give exactly one finding.
    tree.write("app/Game.cpp", sourceIncluding("\"progress/Shop.h\""));
    tree.write("progress/Shop.h", "#pragma once\n");
    auto findings = IncludeChecker(tree.path(), treeRules()).checkTree();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message(),
              "progress/Shop.cpp:3: includes \"app/Game.h\": progress may not include app");
}

struct ToolRun {
    // Stays -1 if the tool could not be started, which no real exit status (0 to 255) can equal.
    int status = -1;
    std::string out;
};

ToolRun includecheck(const std::string& root) {
    ToolRun run;
    std::string command = std::string(INCLUDECHECK_PATH) + " " + root + " " + INCLUDECHECK_RULES;
    // The pipe carries standard output only, so the tool must print its findings there for the
    // text check to see them.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // fgets() hands over at most 511 characters at a time. A longer line arrives in pieces, which
    // the append joins again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.out += buffer;
    }
    // pclose() waits for the tool and returns a wait status, not the exit code, so the code has to
    // be unpacked. A tool ended by a signal has none and counts as -1.
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(IncludeCheckerTest, ExecutableFailsATreeWithAPlantedIncludeAndPassesItWithout) {
    TempFolder tree("plinkzar-includes");
    tree.write("gameplay/Ball.h", "#pragma once\n");
    tree.write("engine/scene/Node.h", "#pragma once\n");
    tree.write("engine/scene/Sprite.cpp", "#include \"engine/scene/Node.h\"\n");
    // The tree must pass first, so that the failure below can come only from the planted include.
    EXPECT_EQ(includecheck(tree.path()).status, 0);

    tree.write("engine/scene/Sprite.cpp",
               "#include \"engine/scene/Node.h\"\n#include \"gameplay/Ball.h\"\n");
    ToolRun planted = includecheck(tree.path());
    EXPECT_EQ(planted.status, 1);
    // Matches only the start of the message, because the full wording is pinned by the checkTree()
    // test.
    EXPECT_NE(planted.out.find("engine/scene/Sprite.cpp:2: includes \"gameplay/Ball.h\""),
              std::string::npos)
        << planted.out;
}

TEST(LayerRulesTest, BadLinesAreRefusedByNumber) {
    std::string error;
    EXPECT_FALSE(LayerRules::parse("engine:\napp gameplay\n", error));
    EXPECT_EQ(error, "line 2: wants 'FOLDER: ALLOWED...'");
    // A folder may have one line of rules only: a second is refused, not merged with the first.
    EXPECT_FALSE(LayerRules::parse("app: engine\napp: gameplay\n", error));
    EXPECT_EQ(error, "line 2: 'app' has rules already");
    // Text that holds only a comment defines no rules and is refused as well. The error text is
    // left unchecked here.
    EXPECT_FALSE(LayerRules::parse("# nothing\n", error));
}

} // namespace
