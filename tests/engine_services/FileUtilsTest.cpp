/*
 * Exercises the process-wide file service on real temporary folders: name lookup through search
 * paths, whole-file reads, the writable folder, atomic replacement, and the clearing or moving
 * aside of leftover files. The base fixture points the shared instance at fresh folders before a
 * test body runs, so a body creates files, sets search paths and compares what comes back. The
 * packaged fixture builds on it, switching lookup to relative package paths and moving the working
 * folder into the asset folder. Package mode and the working folder outlive a test, so its
 * teardown has to put them back.
 */
#include "engine/files/FileUtils.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::FileUtils;
using plinkzar_test::LogCapture;
using plinkzar_test::readFile;
using plinkzar_test::TempFolder;

namespace {

// FileUtils is process-wide: each test gets a fresh asset root and writable
// folder and leaves the search paths empty behind it.
class FileUtilsTest : public ::testing::Test {
protected:
    // gtest constructs the fixture with its members before calling this, so both folders already
    // have paths to hand over.
    void SetUp() override {
        files.setResourceRoot(assets.path());
        files.setSearchPaths({});
        files.setWritablePath(writable.path());
    }
    // The root and writable path still name this fixture's folders afterwards; the next SetUp
    // replaces both before its test body runs.
    void TearDown() override { files.setSearchPaths({}); }

    // A reference to the shared instance, so settings made here also reach code that calls
    // getInstance() itself.
    FileUtils& files = FileUtils::getInstance();
    TempFolder assets;
    TempFolder writable;
};

// One table covers hits, fallbacks and misses with HD as the search path. both.png lies in HD and
// in the root and must come from HD, while rootonly.png falls back to the root.
TEST_F(FileUtilsTest, ResolvesSizeClassFolderBeforeRoot) {
    assets.write("HD/both.png", "hd");
    assets.write("both.png", "root");
    assets.write("rootonly.png", "root");
    assets.write("SD/sdonly.png", "sd");
    assets.write("HD/MP3/gunfire/ghost_ammo.mp3", "hd");
    // The folder really exists, so its row fails on being a folder and not on being absent.
    std::filesystem::create_directories(assets / "folder");
    files.setSearchPaths({"HD"});

    // An empty expected path stands for a name that must not resolve.
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"both.png", assets / "HD/both.png"},
        {"rootonly.png", assets / "rootonly.png"},
        {"sdonly.png", ""}, // SD is not a search path
        {"MP3/gunfire/ghost_ammo.mp3", assets / "HD/MP3/gunfire/ghost_ammo.mp3"},
        {"missing.png", ""},
        {"folder", ""}, // folders are not files
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.fullPathForFilename(c.name), c.expected) << c.name;
        // The expected boolean is derived from the same row, so the existence check and the lookup
        // cannot disagree unnoticed.
        EXPECT_EQ(files.isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, FrontInsertionWinsAndDuplicatesMove) {
    assets.write("HD/x.png", "hd");
    assets.write("SD/x.png", "sd");
    files.setSearchPaths({"HD"});
    // Looked up before the order changes, so a result remembered from here would show up as a
    // wrong answer below.
    EXPECT_EQ(files.fullPathForFilename("x.png"), assets / "HD/x.png");

    // The second argument puts the entry in front: {HD} becomes {SD, HD}, and x.png now comes from
    // SD.
    files.addSearchPath("SD", true);
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"SD", "HD"}));
    EXPECT_EQ(files.fullPathForFilename("x.png"), assets / "SD/x.png");

    files.addSearchPath("SD"); // already listed: moves to the back
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"HD", "SD"}));
    EXPECT_EQ(files.fullPathForFilename("x.png"), assets / "HD/x.png");
}

TEST_F(FileUtilsTest, AbsolutePathsAndAbsoluteSearchPaths) {
    // This folder lies outside the asset root, so a hit in it cannot come from the normal root
    // lookup.
    TempFolder other;
    std::string outside = other.write("abs.txt", "a");
    EXPECT_EQ(files.fullPathForFilename(outside), outside);
    EXPECT_EQ(files.fullPathForFilename(other / "nothing.txt"), "");

    other.write("extra/only-here.txt", "e");
    // An absolute entry is used as it stands instead of being joined to the root.
    files.setSearchPaths({other / "extra"});
    EXPECT_EQ(files.fullPathForFilename("only-here.txt"), other / "extra/only-here.txt");
}

TEST_F(FileUtilsTest, RootChangesAndLateFilesAreSeen) {
    assets.write("HD/a.txt", "hd");
    files.setSearchPaths({"HD"});
    // Resolving a.txt under the first root means the last check would catch a path kept across the
    // change of root.
    EXPECT_EQ(files.fullPathForFilename("a.txt"), assets / "HD/a.txt");

    // A miss is not remembered: the file is found once it exists.
    EXPECT_EQ(files.fullPathForFilename("late.txt"), "");
    assets.write("late.txt", "late");
    EXPECT_EQ(files.fullPathForFilename("late.txt"), assets / "late.txt");

    // Relative search paths follow the root.
    TempFolder second;
    second.write("HD/a.txt", "second");
    // The search paths are not set again: the same HD entry must now lead into the second folder.
    files.setResourceRoot(second.path());
    EXPECT_EQ(files.getResourceRoot(), second.path() + "/");
    EXPECT_EQ(files.fullPathForFilename("a.txt"), second / "HD/a.txt");
}

TEST_F(FileUtilsTest, WholeFileReads) {
    // The explicit length keeps the bytes after the NUL; built from the bare literal, the string
    // would end after "a".
    const std::string binary("a\0b\xff\n", 5);
    assets.write("bin.dat", binary);
    EXPECT_EQ(files.getStringFromFile("bin.dat"), binary);
    EXPECT_EQ(files.getDataFromFile("bin.dat"), std::vector<uint8_t>(binary.begin(), binary.end()));
    assets.write("empty.dat", "");
    EXPECT_EQ(files.getStringFromFile("empty.dat"), "");
    // A missing file reads as empty, just like empty.dat above, and without a log line. A caller
    // that must tell the two apart has to check existence.
    LogCapture log;
    EXPECT_EQ(files.getStringFromFile("missing.dat"), "");
    EXPECT_TRUE(files.getDataFromFile("missing.dat").empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    // Neither deep nor deep/er exists yet, so one call has to create both levels.
    std::string nested = writable / "deep/er";
    files.setWritablePath(nested);
    EXPECT_EQ(files.getWritablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // setenv may invalidate what getenv returned, so the text is copied first. Afterwards the old
    // pointers serve just to tell whether a variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", (writable / "xdg").c_str(), 1);
    // An empty path asks for the default location, which is built from the environment at the time
    // of the call.
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), writable / "xdg/plinkzar/");
    EXPECT_TRUE(std::filesystem::is_directory(writable / "xdg/plinkzar"));

    // A relative XDG_DATA_HOME is invalid and ignored.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", (writable / "home").c_str(), 1);
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), writable / "home/.local/share/plinkzar/");

    ::unsetenv("XDG_DATA_HOME");
    // With the variable unset the result is the same as for a relative one: the folder under HOME.
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), writable / "home/.local/share/plinkzar/");

    // A variable that was unset is removed again, not set to empty. The checks above are EXPECTs,
    // which do not return early, so a mismatch still reaches this restore.
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    std::string target = writable / "data.bin";
    ASSERT_TRUE(files.writeStringToFileAtomically("first", target));
    ::chmod(target.c_str(), 0600);
    // Seven bytes with a NUL in the middle, so a write that stopped at the terminator would leave
    // just "sec".
    const std::string second("sec\0ond", 7);
    ASSERT_TRUE(files.writeStringToFileAtomically(second, target));
    EXPECT_EQ(readFile(target), second);

    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "permission bits of the old file are kept";
    // The target is the one entry that should be in the folder, so a leftover temporary would
    // raise the count to 2.
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writable.path())) {
        (void)entry;
        ++count;
    }
    EXPECT_EQ(count, 1u) << "no temporary file is left";
}

TEST_F(FileUtilsTest, AtomicWriteFailureKeepsOldContent) {
    EXPECT_FALSE(files.writeStringToFileAtomically("x", writable / "no/such/folder/file"));
    EXPECT_FALSE(files.writeStringToFileAtomically("x", ""));

    // A folder in the way cannot be replaced by a file.
    std::filesystem::create_directories(writable / "occupied");
    // The file inside shows afterwards that the failed write did not clear the folder to make
    // room.
    writable.write("occupied/inside", "keep");
    EXPECT_FALSE(files.writeStringToFileAtomically("x", writable / "occupied"));
    EXPECT_EQ(readFile(writable / "occupied/inside"), "keep");
}

// The record of files whose latest write failed: what a host reports at exit
// as progress not kept. A later successful write takes a file off it.
TEST_F(FileUtilsTest, FilesWhoseLatestWriteFailedAreRecordedWithTheReason) {
    // The record belongs to the shared instance; failures left by other tests would add to the
    // count of 2 expected below.
    files.clearFilesNotWritten();
    const std::string blocked = writable / "blocked";
    const std::string fine = writable / "fine";
    std::filesystem::create_directories(blocked);
    EXPECT_FALSE(files.writeStringToFileAtomically("x", blocked));
    EXPECT_FALSE(files.writeStringToFileAtomically("x", writable / "no/folder/file"));
    EXPECT_TRUE(files.writeStringToFileAtomically("x", fine));
    // auto makes this a copy, so indexing it below cannot alter the live record.
    auto failed = files.getFilesNotWritten();
    ASSERT_EQ(failed.size(), 2u);
    // The reasons are the C library's texts for EISDIR and ENOENT.
    EXPECT_EQ(failed[blocked], "Is a directory");
    EXPECT_EQ(failed[writable / "no/folder/file"], "No such file or directory");

    // Once the empty folder is gone the same path can be written, and that success must drop its
    // entry.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(files.writeStringToFileAtomically("x", blocked));
    EXPECT_EQ(files.getFilesNotWritten().count(blocked), 0u);
    // The failure for no/folder/file is still on record here and would otherwise reach later
    // tests.
    files.clearFilesNotWritten();
}

// A process id that runs may be another program's by now; a host that is
// its folder's only writer has every other process's temporary file removed.
TEST_F(FileUtilsTest, TheSoleWriterRemovesTemporariesWhoeverRunsUnderTheirId) {
    const std::string path = writable / "save";
    // The parent process stands in for another writer that is running, and the next name carries
    // this process's own id.
    const std::string live = writable.write("save.tmp-" + std::to_string(::getppid()) + "-0", "x");
    const std::string own = writable.write("save.tmp-" + std::to_string(::getpid()) + "-0", "x");
    FileUtils::removeStaleTemporaries(path);
    EXPECT_TRUE(std::filesystem::exists(live)) << "a running writer may still write it";
    FileUtils::setSoleWriter(true);
    FileUtils::removeStaleTemporaries(path);
    // The flag is static. Left on, later cleanups in this process would also delete the
    // temporaries of running writers.
    FileUtils::setSoleWriter(false);
    EXPECT_FALSE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(own)) << "this process's own writes are its business";
}

TEST_F(FileUtilsTest, ADamagedFileIsKeptAsideUnderAFreeName) {
    const std::string path = writable.write("save", "damaged");
    const std::string first = FileUtils::keepDamagedFile(path);
    writable.write("save", "damaged again");
    const std::string second = FileUtils::keepDamagedFile(path);
    // rfind from position 0 is a prefix test: it yields 0 just when the name begins with the given
    // text.
    EXPECT_EQ(first.rfind(path + ".damaged-", 0), 0u) << first;
    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(first), "damaged");
    EXPECT_EQ(readFile(second), "damaged again");
    // The file is moved, not copied, so the original name is free again and a further call finds
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FileUtils::keepDamagedFile(path), "") << "nothing to move";
}

TEST_F(FileUtilsTest, PropertyListFromFile) {
    assets.write("HD/physics/shapes.plist",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>v</key>"
                 "<integer>2</integer></dict></plist>");
    assets.write("broken.plist", "<plist><dict><key>v</key>");
    files.setSearchPaths({"HD"});

    auto shapes = files.getPropertyListFromFile("physics/shapes.plist");
    ASSERT_TRUE(shapes.has_value());
    EXPECT_EQ((*shapes)["v"].asInt(), 2);

    // Capture starts here and must still be empty after the missing file, so the single line
    // counted later belongs to broken.plist.
    LogCapture log;
    EXPECT_FALSE(files.getPropertyListFromFile("missing.plist").has_value());
    EXPECT_TRUE(log.lines.empty()) << "a missing file is the caller's business";
    EXPECT_FALSE(files.getPropertyListFromFile("broken.plist").has_value());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken.plist"), std::string::npos) << log.lines[0];
}

} // namespace

// Assets inside an app package: names resolve to package paths (relative),
// found and read through SDL's file access, which on a computer opens them
// relative to the working folder (the package's root here).
class PackagedAssetsTest : public FileUtilsTest {
protected:
    // The base goes first because it sets an absolute root, which the empty root then replaces.
    // The old working folder is saved before it is changed.
    void SetUp() override {
        FileUtilsTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(assets.path());
        files.setPackagedAssets(true);
        files.setResourceRoot("");
    }
    // Package mode ends before the absolute root returns. The working folder moves out of the
    // asset folder here, while that folder's owner still exists, since fixture members are
    // destroyed after TearDown.
    void TearDown() override {
        files.setPackagedAssets(false);
        files.setResourceRoot(assets.path());
        std::filesystem::current_path(previous_);
        FileUtilsTest::TearDown();
    }
    std::filesystem::path previous_;
};

TEST_F(PackagedAssetsTest, ResolvesAndReadsPackagePathsBySearchOrder) {
    assets.write("HD/both.png", "hd");
    assets.write("both.png", "root");
    assets.write("fonts/font.otf", "font");
    std::filesystem::create_directories(assets / "folder");
    // The empty entry names the package root itself, searched after HD.
    files.setSearchPaths({"HD", ""});

    EXPECT_EQ(files.fullPathForFilename("both.png"), "HD/both.png");
    EXPECT_EQ(files.fullPathForFilename("fonts/font.otf"), "fonts/font.otf");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("folder"), "");
    EXPECT_EQ(files.getStringFromFile("both.png"), "hd");
    // A path found once is found again as itself (loaders pass them on).
    EXPECT_EQ(files.getStringFromFile(files.fullPathForFilename("both.png")), "hd");
    EXPECT_EQ(files.getDataFromFile("fonts/font.otf").size(), 4u);
}

TEST_F(PackagedAssetsTest, AWritableFileIsStillAPlainFile) {
    // The writable path ends with a slash, so a file name can be appended directly.
    std::string path = files.getWritablePath() + "saved.txt";
    ASSERT_TRUE(files.writeStringToFileAtomically("kept", path));
    EXPECT_EQ(files.fullPathForFilename(path), path);
    EXPECT_EQ(files.getStringFromFile(path), "kept");
}

TEST_F(PackagedAssetsTest, APackageFolderAsRoot) {
    assets.write("pack/SD/a.png", "sd");
    assets.write("pack/b.png", "b");
    files.setResourceRoot("pack");
    files.setSearchPaths({"SD"});
    EXPECT_EQ(files.fullPathForFilename("a.png"), "pack/SD/a.png");
    EXPECT_EQ(files.getStringFromFile("b.png"), "b");
    // The resolved path already starts with pack/ and must not get the root a second time, as in
    // pack/pack/SD/a.png.
    EXPECT_EQ(files.getStringFromFile(files.fullPathForFilename("a.png")), "sd");
}
