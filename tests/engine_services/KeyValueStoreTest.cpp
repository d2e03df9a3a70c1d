/*
 * Checks the store's text format and how its file comes through bad input, failed writes and
 * killed writers, using real files in temporary folders. Many tests set entries through one store
 * and read them back through a second one or after a reload, so the answer has to come from disk.
 * Others place file content by hand or call the format functions directly. Listing the folder and
 * comparing inode numbers reveal leftover temporaries, files moved aside and whether a write took
 * place. The last test forks writer processes and kills them in mid-work.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/files/FileUtils.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::KeyValueStore;
using plinkzar_test::LogCapture;
using plinkzar_test::readFile;
using plinkzar_test::TempFolder;

namespace {

// Directory iteration has no defined order, so the names are sorted to compare with a fixed list.
// Temporaries and files moved aside are listed too.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Gives 0 when stat fails, so a missing file compares as different from an existing one.
ino_t inodeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Keys and values are byte strings: everything the file format must escape.
const std::pair<std::string, std::string> kAwkwardEntries[] = {
    {"sound_first_launch", "true"},
    {"NMKAKAKAKAKAKAKA", "OPKBLCMDNEOFPGAH"}, // letter-form ciphertext
    {"", "empty key"},
    {"empty value", ""},
    {"tab\tkey", "line\nfeed\r\n"},
    {"back\\slash", "\\x41 is not an escape here\\"},
    {std::string("nul\0key", 7), std::string("\0\x01\x1f\x7f", 4)},
    {"high bytes \xc3\xa9\xff", "\xfe\x80"},
    {"end 3", "plinkzar-kv 1"}, // looks like the format's own lines
};

TEST(KeyValueStore, RoundTripOfArbitraryBytesAcrossARestart) {
    TempFolder dir;
    const std::string path = dir / "store.kv";
    {
        // The inner scope destroys this store before the next one opens the path, leaving the file
        // as the only link between them.
        KeyValueStore store(path);
        for (const auto& [key, value] : kAwkwardEntries) {
            EXPECT_TRUE(store.setStringForKey(key, value));
        }
        for (const auto& [key, value] : kAwkwardEntries) {
            EXPECT_EQ(store.getStringForKey(key, "default"), value);
        }
    }
    KeyValueStore restarted(path);
    for (const auto& [key, value] : kAwkwardEntries) {
        EXPECT_TRUE(restarted.hasKey(key));
        // The non-empty default matters for the entry whose value is empty: it must come back as
        // "" and not as "default".
        EXPECT_EQ(restarted.getStringForKey(key, "default"), value);
    }
    EXPECT_EQ(restarted.getStringForKey("absent", "default"), "default");
    EXPECT_EQ(restarted.getStringForKey("absent"), "");
    // After this many writes no temporary and no file set aside may remain.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"store.kv"});
}

TEST(KeyValueStore, SerialisedTextIsLineBasedAndEscaped) {
    // The map orders by key, so a is written before b although b is listed first here.
    std::map<std::string, std::string> entries = {{"b", "x\ty"}, {"a", std::string("\0", 1)}};
    // The tab inside the value is escaped, which leaves a bare tab to separate key from value. The
    // NUL becomes \x00, and the closing line carries the entry count, 2.
    EXPECT_EQ(KeyValueStore::serialize(entries), "plinkzar-kv 1\na\t\\x00\nb\tx\\ty\nend 2\n");
    std::map<std::string, std::string> back;
    ASSERT_TRUE(KeyValueStore::deserialize(KeyValueStore::serialize(entries), back));
    EXPECT_EQ(back, entries);
}

TEST(KeyValueStore, DeleteAndOverwritePersist) {
    TempFolder dir;
    const std::string path = dir / "store.kv";
    KeyValueStore store(path);
    store.setStringForKey("gamemusic", "true");
    store.setStringForKey("gamesoundEffects", "true");
    store.setStringForKey("gamemusic", "false");
    EXPECT_TRUE(store.deleteValueForKey("gamesoundEffects"));
    // Deleting an absent key counts as success, since the wanted state already holds.
    EXPECT_TRUE(store.deleteValueForKey("never there"));
    EXPECT_EQ(store.getStringForKey("gamesoundEffects", "gone"), "gone");

    // Makes the next two answers depend on what was saved, including the overwrite and the
    // deletion.
    store.reload();
    EXPECT_EQ(store.getStringForKey("gamemusic"), "false");
    EXPECT_FALSE(store.hasKey("gamesoundEffects"));
}

TEST(KeyValueStore, StoringTheSameValueWritesNothing) {
    TempFolder dir;
    const std::string path = dir / "store.kv";
    KeyValueStore store(path);
    store.setStringForKey("k", "v");
    ino_t before = inodeOf(path); // every real write renames a new file in
    store.setStringForKey("k", "v");
    store.deleteValueForKey("other");
    // With nothing pending, flush reports success without touching the file.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(inodeOf(path), before);
    store.setStringForKey("k", "w");
    // The replacement is created while the old file still exists, so the two inode numbers must
    // differ.
    EXPECT_NE(inodeOf(path), before);
}

TEST(KeyValueStore, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "garbage",
        "",
        "plinkzar-kv 1\nkey\tvalue\n",     // cut short: no closing line
        "plinkzar-kv 1\nk\tv\nend 2\n",    // count does not match
        "plinkzar-kv 1\nk\\q\tv\nend 1\n", // unknown escape
        "plinkzar-kv 1\nno tab here\nend 1\n",
        "plinkzar-kv 1\nk\tv\nk\tw\nend 2\n", // the same key twice
        "plinkzar-kv 1\nend 0\ntrailing",
        std::string("\x89PNG\r\n\x1a\n\0\0", 10),
    };
    for (const std::string& content : cases) {
        TempFolder dir;
        const std::string path = dir.write("store.kv", content);
        LogCapture log;
        KeyValueStore store(path);
        // Several of these contents hold a readable entry for k. Getting the default shows that a
        // file failing the format check is rejected whole, with no entries salvaged from it.
        EXPECT_EQ(store.getStringForKey("k", "default"), "default") << content;
        ASSERT_EQ(log.lines.size(), 1u) << content;
        EXPECT_NE(log.lines[0].find("store.kv"), std::string::npos);

        std::vector<std::string> names = filesIn(dir.path());
        // A single name means the bad file was moved rather than copied, and that loading did not
        // write a new store.
        ASSERT_EQ(names.size(), 1u) << content;
        EXPECT_TRUE(names[0].starts_with("store.kv.damaged-")) << names[0];
        EXPECT_EQ(readFile(dir / names[0]), content) << "kept byte for byte";

        // The store works on from empty and writes a sound file.
        EXPECT_TRUE(store.setStringForKey("k", "new"));
        // A second store reads the rewritten file; the log still holding one line shows that it
        // was accepted as sound.
        KeyValueStore again(path);
        EXPECT_EQ(again.getStringForKey("k"), "new");
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(KeyValueStore, TwoDamagedFilesInOneSecondKeepBoth) {
    TempFolder dir;
    const std::string path = dir.write("store.kv", "first damage");
    LogCapture log;
    // The temporary store is gone by the end of the statement, and the lookup is what makes it
    // read the file and set it aside.
    KeyValueStore(path).hasKey("x");
    dir.write("store.kv", "second damage");
    KeyValueStore(path).hasKey("x");
    // Looking up a key writes no new store, so the 2 counts the two copies; a reused name would
    // leave 1.
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
}

TEST(KeyValueStore, FailedWriteKeepsTheValueInMemoryAndLogsOnce) {
    TempFolder dir;
    LogCapture log;
    // The parent folder does not exist, so writes fail until the test creates it.
    KeyValueStore store(dir / "missing-folder/store.kv");
    EXPECT_FALSE(store.setStringForKey("a", "1"));
    EXPECT_FALSE(store.setStringForKey("b", "2"));
    EXPECT_EQ(store.getStringForKey("a"), "1");
    EXPECT_EQ(log.lines.size(), 1u);

    std::filesystem::create_directories(dir / "missing-folder");
    EXPECT_TRUE(store.flush()) << "the pending change is written now";
    // Reads b through a new store: its own set reported failure, yet the value stayed pending and
    // reached the disk with the flush.
    EXPECT_EQ(KeyValueStore(dir / "missing-folder/store.kv").getStringForKey("b"), "2");

    // Failing again later is the same file: no second line.
    std::filesystem::remove_all(dir / "missing-folder");
    EXPECT_FALSE(store.setStringForKey("c", "3"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(KeyValueStore, DefaultStoreFollowsTheWritableFolder) {
    auto& files = engine::FileUtils::getInstance();
    TempFolder first, second;
    files.setWritablePath(first.path());
    // Built without a path, this store works out its file from the current writable folder.
    KeyValueStore store;
    EXPECT_EQ(store.getFilePath(), first / KeyValueStore::kFileName);
    store.setStringForKey("k", "in first");

    files.setWritablePath(second.path());
    // The same object must notice the switch: k, known a moment ago, is absent in the second
    // folder and back once the first is set again.
    EXPECT_EQ(store.getStringForKey("k", "none"), "none");
    files.setWritablePath(first.path());
    EXPECT_EQ(store.getStringForKey("k", "none"), "in first");
    EXPECT_TRUE(std::filesystem::exists(first / KeyValueStore::kFileName));
}

TEST(KeyValueStore, TemporariesOfDeadWritersAreRemovedOnLoad) {
    TempFolder dir;
    const std::string path = dir / "store.kv";
    // The child exits at once and is then reaped. Until waitpid collects it, a finished process
    // still occupies its id and could pass for a running one.
    pid_t dead = ::fork();
    if (dead == 0) {
        ::_exit(0);
    }
    ::waitpid(dead, nullptr, 0);
    const std::string stale = dir.write("store.kv.tmp-" + std::to_string(dead) + "-0", "half");
    // The parent of this process is running, so its id marks a temporary that must stay.
    const std::string live = dir.write("store.kv.tmp-" + std::to_string(::getppid()) + "-0", "x");
    // This id is dead too, but the name belongs to another store's file, which limits the cleanup
    // to names starting with store.kv.
    const std::string unrelated = dir.write("other.kv.tmp-" + std::to_string(dead) + "-0", "y");

    KeyValueStore store(path);
    store.hasKey("x");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "its writer may still be writing";
    EXPECT_TRUE(std::filesystem::exists(unrelated));
}

// The value of generation n: long enough that a write takes a while (so kills
// land in the middle of one), and self-checking.
std::string payloadFor(long n) {
    std::string s = "generation " + std::to_string(n) + ":";
    s.reserve(64 * 1024);
    // Seeding with n makes the bytes repeatable: the generator's sequence is fixed by the C++
    // standard, so the parent can rebuild what the child wrote.
    std::mt19937 gen(static_cast<unsigned>(n));
    // Fills up to 65536 bytes, prefix included. Arbitrary byte values come up, among them ones the
    // format has to escape.
    while (s.size() < 64 * 1024) {
        s.push_back(static_cast<char>(gen()));
    }
    return s;
}

// A real writer process is killed with SIGKILL at a random moment, many
// times; every time, the file reads as a complete generation. The rounds go
// on (within a bound) until several kills have caught a write half done,
// which shows as its temporary file left beside the store.
TEST(KeyValueStore, SurvivesKillDuringWrite) {
    TempFolder dir;
    const std::string path = dir / "store.kv";
    {
        // Gives the first round a complete generation 0 to find, even if the child dies before its
        // first write.
        KeyValueStore seed(path);
        seed.setStringForKey("n", "0");
        seed.setStringForKey("payload", payloadFor(0));
    }
    std::mt19937 rng(std::random_device{}());
    long lastSeen = 0;
    int killedMidWrite = 0;
    int round = 0;
    // Runs at least 10 rounds and at most 40. With 4 hits by round 7 it still goes on to 10; with
    // 3 hits after 10 it continues until a fourth or the limit.
    for (; round < 40 && (round < 10 || killedMidWrite < 4); ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore writer(path);
            // The child picks up from the last number on disk, so generations keep rising from
            // round to round.
            long n = std::stol(writer.getStringForKey("n", "0"));
            // A bound for a child whose parent stops before killing it; normally the signal
            // arrives within a fraction of a second.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::chrono::steady_clock::now() < deadline) {
                ++n;
                // The payload first, then its number: a reader that sees n
                // must see payload n or n+1 (the next write in progress).
                writer.setStringForKey("payload", payloadFor(n));
                writer.setStringForKey("n", std::to_string(n));
            }
            ::_exit(0);
        }
        // Waits 5 to 150 milliseconds, so the kill falls at varying points, from the child's first
        // steps to well into its loop.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(5000, 150000)(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Confirms that the child was ended by a signal and did not leave by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const std::string& name : filesIn(dir.path())) {
            // The comparison adds 1 for a name that contains the temporary marker and 0 otherwise.
            killedMidWrite += name.find(".tmp-") != std::string::npos;
            EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
        }
        std::map<std::string, std::string> entries;
        // Parses the raw file before a store opens it, because a store would move a damaged file
        // aside and start empty.
        ASSERT_TRUE(KeyValueStore::deserialize(readFile(path), entries)) << "round " << round;
        long n = std::stol(entries["n"]);
        // Equal is allowed: the child may die before it has stored a new number.
        EXPECT_GE(n, lastSeen);
        const std::string& payload = entries["payload"];
        // If the kill falls after payload 8 is stored but before its number, the file holds n = 7
        // with payload 8, the n + 1 case.
        EXPECT_TRUE(payload == payloadFor(n) || payload == payloadFor(n + 1))
            << "round " << round << ": payload " << payload.substr(0, 20) << " with n " << n;
        lastSeen = n;

        // The temporary has to go before the next round, or the listing above would count the same
        // kill again.
        KeyValueStore reader(path); // also clears the dead writer's temporary
        EXPECT_EQ(reader.getStringForKey("n"), std::to_string(n));
    }
    std::cout << "kills during a write: " << killedMidWrite << " of " << round
              << ", last generation " << lastSeen << "\n";
}

} // namespace
