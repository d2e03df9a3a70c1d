// Runs the savetool executable on data folders made by the game's own code.
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/KVEncryption.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempDataFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plinkzar;

using plinkzar_test::TempDataFolder;

namespace {

namespace fs = std::filesystem;

// status is the exit code of the command line, or -1 when the shell did not exit normally. Where
// input is piped in, the code is still the tool's own, since a pipeline reports its last command.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// The game's code in this process and the tool in a child process share nothing but the files
// under dir(), so a test that changes data with the tool has to reload the store before it reads
// through the game's classes. dir() ends with a slash, which the tests rely on when they append
// file names.
class SaveToolTest : public TempDataFolder {
protected:
    /// What the first launch leaves: the shop state and the sound defaults.
    void firstLaunch() {
        // Each call builds a separate manager instead of taking a shared one, so preload runs
        // against the folder of the current test. The release gives back the reference that new
        // created.
        struct FreshShopManager : ShopManager {
            static void start() {
                auto* manager = new FreshShopManager();
                manager->preload();
                manager->release();
            }
        };
        SoundDirector::getInstance()->preload();
        FreshShopManager::start();
    }

    /// environment: NAME=VALUE words set for the tool alone.
    ToolRun savetool(const std::string& arguments, const std::string& input = "",
                     const std::string& environment = "") {
        // The output files lie beside the data folder, not in it, so they never show up in
        // snapshot(). For a dir() of "/tmp/x/", parent_path() drops the final slash, filename()
        // gives "x" and the path becomes "/tmp/x/../x".
        std::string outPath = dir() + "../" + fs::path(dir()).parent_path().filename().string();
        // The shell splits and expands the arguments, so a test has to quote what must stay one
        // word. The environment words stand directly before the executable, which limits them to
        // that one command.
        std::string command = environment + " " + std::string(SAVETOOL_PATH) + " " + arguments +
                              " >" + outPath + ".out 2>" + outPath + ".err";
        // The input is put between single quotes and so must not contain one. Because it is passed
        // as an argument to '%s', percent signs in it stay as they are and no newline is added.
        if (!input.empty()) {
            command = "printf '%s' '" + input + "' | " + command;
        }
        int raw = std::system(command.c_str());
        // std::system returns a wait status, which has to be unpacked before it can be compared
        // with an exit code.
        ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(outPath + ".out"),
                    slurp(outPath + ".err")};
        fs::remove(outPath + ".out");
        fs::remove(outPath + ".err");
        return run;
    }

    // Reads in binary mode so that comparisons are exact to the byte. A file that cannot be opened
    // gives an empty string, not a failure.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    /// Every file of the folder with its content.
    std::map<std::string, std::string> snapshot() {
        // Keyed by file name, so comparing two snapshots finds added, removed and renamed files as
        // well as changed content. Time stamps are not compared, and subfolders are not entered.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir())) {
            files[entry.path().filename().string()] = slurp(entry.path().string());
        }
        return files;
    }
};

TEST_F(SaveToolTest, ShowsAFirstLaunchInPlainWords) {
    firstLaunch();
    ToolRun run = savetool("show " + dir());
    EXPECT_EQ(run.status, 0) << run.err;
    // The spacing is part of the expectation: names are padded to 20 characters, so "pball" is
    // followed by 15 spaces and "gamesoundEffects" by 4.
    EXPECT_NE(run.out.find("pball               2000"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("gamemusic           true"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("gamesoundEffects    true"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("coins               (not set)"), std::string::npos) << run.out;
    // The two literals join into one string, so the JSON has to appear on a single line with its
    // keys in this order.
    EXPECT_NE(run.out.find(R"({"puritems":[2000],"purisnotnew":[2000],"itemskills":[],)"
                           R"("itemmodes":[]})"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("owned skins: 2000\n"), std::string::npos) << run.out;
    EXPECT_EQ(savetool(dir()).out, run.out) << "the folder alone means show";
}

TEST_F(SaveToolTest, ShowingChangesNothing) {
    firstLaunch();
    // The leftover temporary file belongs to the snapshot, so the test also fails if show tidies
    // it away.
    writeFile("storage.kv.tmp-999999-1", "left by a killed writer");
    auto before = snapshot();
    savetool("show " + dir());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SaveToolTest, SetAndRemoveKnownKeys) {
    firstLaunch();
    EXPECT_EQ(savetool("set " + dir() + " coins 500").status, 0);
    EXPECT_EQ(savetool("set " + dir() + " gplayconnected on").status, 0);
    EXPECT_EQ(savetool("set " + dir() + " gamemusic false").status, 0);
    EXPECT_EQ(savetool("remove " + dir() + " pball").status, 0);

    // The tool wrote from another process, so this store still holds the old values until it reads
    // the file again.
    engine::KeyValueStore::getInstance().reload();
    auto store = KVUserDefault::getInstance();
    // The fallback differs from the expected value here and in the next check, so a key that was
    // never written fails the test instead of passing by default.
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 500);
    EXPECT_TRUE(store->getBoolForKey("gplayconnected", false));
    EXPECT_FALSE(SoundDirector::is_music_enabled());
    // Sound effects were not touched by any command; this shows that setting one key leaves its
    // neighbours as they were.
    EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
    // hasKey looks in the raw storage, where key names are encrypted, so it has to be asked for
    // the encrypted name. Asking KVUserDefault for a value would not tell a removed key from one
    // that holds the fallback.
    EXPECT_FALSE(engine::KeyValueStore::getInstance().hasKey(KVEncryption::encryptString("pball")));

    // Removing an absent key counts as success, and only the message tells the two cases apart.
    ToolRun again = savetool("remove " + dir() + " pball");
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("was not set"), std::string::npos);
}

TEST_F(SaveToolTest, BadCommandsAreRefusedAndChangeNothing) {
    firstLaunch();
    auto before = snapshot();
    struct Case {
        std::string arguments;
        int status;
        const char* message;
    };
    // Status 2 stands for a refused command, while damaged data gives 1 in the tests below. Each
    // message is searched for as a part of the error output. The numbers probe the edges:
    // 99999999999 is above the 32-bit maximum of 2147483647, and 1999 and 2015 lie just outside
    // the skins 2000 to 2014.
    const Case cases[] = {
        {"show " + dir() + "missing", 2, "no data folder"},
        {dir() + "missing", 2, "no data folder"},
        {"set " + dir() + "missing coins 5", 2, "no data folder"},
        {"set " + dir() + " diamonds 5", 2, "unknown key 'diamonds'"},
        {"remove " + dir() + " diamonds", 2, "unknown key"},
        {"set " + dir() + " coins lots", 2, "not a valid int"},
        {"set " + dir() + " coins -5", 2, "0 or more"},
        {"set " + dir() + " coins 99999999999", 2, "not a valid int"},
        {"set " + dir() + " gamemusic maybe", 2, "not a valid bool"},
        // A refusal names the values the key takes.
        {"set " + dir() + " gamemusic maybe", 2, "one of true, on, 1, false, off, 0"},
        {"set " + dir() + " coins lots", 2, "give a whole number, 0 or more"},
        {"set " + dir() + " pball 2015", 2, "one of 2000 (the default), 2001, 2002"},
        {"set " + dir() + " pball 1999", 2, "2013, 2014"},
        {"set " + dir() + " pball white", 2, "not a valid skin for pball"},
        {"reset " + dir() + "missing --yes", 2, "no data folder"},
        {"reset " + dir() + " " + dir() + " --yes", 2, "usage"},
        {"set " + dir() + " coins", 2, "usage"},
        {"frobnicate a b", 2, "usage"},
        {"", 2, "usage"},
    };
    for (const Case& c : cases) {
        ToolRun run = savetool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
    // One comparison after the loop covers all the cases, since none of them may write.
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(fs::exists(dir() + "missing"));
}

TEST_F(SaveToolTest, DamagedFilesAreReportedAndLeftAlone) {
    firstLaunch();
    writeFile("storage.kv", "plinkzar-kv 1\ncut short");
    writeFile("qorvex00", "NOT LETTERS");
    auto before = snapshot();

    ToolRun shown = savetool("show " + dir());
    // show reports both damaged files in one run and on standard output; the exit code 1 is the
    // only other sign of trouble.
    EXPECT_EQ(shown.status, 1);
    EXPECT_NE(shown.out.find("key-value storage (storage.kv): DAMAGED"), std::string::npos);
    EXPECT_NE(shown.out.find("shop data (qorvex00): DAMAGED"), std::string::npos);

    ToolRun set = savetool("set " + dir() + " coins 5");
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("damaged; nothing changed"), std::string::npos) << set.err;
    EXPECT_EQ(savetool("remove " + dir() + " coins").status, 1);
    EXPECT_EQ(snapshot(), before);
    fs::remove(dir() + "storage.kv"); // so this process's store does not load it
}

// What the game keeps when it meets damage: the shop data's previous
// version and every damaged file renamed aside. The tool reads them all and
// changes none.
TEST_F(SaveToolTest, ReadsTheCopiesTheGameKept) {
    firstLaunch();
    {
        auto* model = new ShopDataModel("qorvex00");
        // Saving the purchase turns the first launch's data, which owns skin 2000 alone, into
        // qorvex00.prev. The newer file with 2008 is then overwritten with damage, which is why
        // the restored data further down lists only 2000.
        model->purchase(2008);
        model->release();
    }
    writeFile("qorvex00", "NOT LETTERS");
    ToolRun before = savetool("show " + dir());
    EXPECT_EQ(before.status, 1);
    EXPECT_NE(before.out.find("DAMAGED, does not decode to the shop's JSON object (the game keeps "
                              "it aside at the next start and restores the previous version)"),
              std::string::npos)
        << before.out;

    // The game's next start: the shop data is restored, the storage file
    // (damaged meanwhile too) starts empty; both damaged files are kept.
    engine::setLogSink([](const std::string&) {});
    // The file has to be damaged before reload(), because reading it is what makes the store
    // notice the damage and set the file aside.
    writeFile("storage.kv", "plinkzar-kv 1\ncut short");
    engine::KeyValueStore::getInstance().reload();
    (new ShopDataModel("qorvex00"))->release();
    engine::setLogSink(nullptr);

    auto folder = snapshot();
    ToolRun after = savetool("show " + dir());
    // Damaged kept copies are listed but do not affect the exit code; that depends on the files in
    // use, which are readable again.
    EXPECT_EQ(after.status, 0) << after.out;
    EXPECT_NE(after.out.find("kept copy qorvex00.prev: readable shop data\n"), std::string::npos)
        << after.out;
    EXPECT_NE(after.out.find("owned skins: 2000\n"), std::string::npos) << after.out;
    // The suffix is chosen when the file is set aside, so the test can only match its form: digits
    // and dashes.
    EXPECT_THAT(after.out,
                ::testing::ContainsRegex("kept copy qorvex00\\.damaged-[0-9-]+: DAMAGED"));
    EXPECT_THAT(after.out,
                ::testing::ContainsRegex("kept copy storage\\.kv\\.damaged-[0-9-]+: DAMAGED"));
    EXPECT_EQ(snapshot(), folder);
}

// Files that decode to JSON but that the game would still reset at its next
// start are damaged too.
TEST_F(SaveToolTest, ShopDataOfTheWrongShapeIsReportedAsDamaged) {
    firstLaunch();
    // In the first text puritems is a number instead of a list; in the second an entry of
    // itemmodes holds nothing but mode_id.
    for (const char* json : {R"({"puritems":2000,"purisnotnew":[2000]})",
                             R"({"puritems":[2000],"itemmodes":[{"mode_id":1}]})"}) {
        // Properly encrypted, so decoding succeeds and only the check of the shape can reject it.
        writeFile("qorvex00", KVEncryption::encryptString(json));
        ToolRun shown = savetool("show " + dir());
        EXPECT_EQ(shown.status, 1) << json;
        EXPECT_NE(shown.out.find("shop data (qorvex00): DAMAGED"), std::string::npos) << shown.out;
    }
}

TEST_F(SaveToolTest, UnreadableValueIsReported) {
    firstLaunch();
    // The key is valid and the storage file as a whole still loads; only this one value cannot be
    // decoded, and that is enough for exit code 1.
    engine::KeyValueStore::getInstance().setStringForKey(KVEncryption::encryptString("coins"),
                                                         "XYZ");
    ToolRun run = savetool("show " + dir());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("coins               UNREADABLE"), std::string::npos) << run.out;
}

TEST_F(SaveToolTest, EncryptAndDecryptWithTheBuildKey) {
    ToolRun encrypted = savetool("encrypt 'score_0'");
    EXPECT_EQ(encrypted.status, 0);
    // The expected text comes from this process's own encryption, so the test fails if the tool
    // and the game are built with different keys.
    EXPECT_EQ(encrypted.out, KVEncryption::encryptString("score_0") + "\n");

    ToolRun decrypted = savetool("decrypt " + KVEncryption::encryptString("hello there"));
    EXPECT_EQ(decrypted.status, 0);
    EXPECT_EQ(decrypted.out, "hello there\n");

    // A dash makes the tool read the text from standard input.
    ToolRun piped = savetool("decrypt -", KVEncryption::encryptString("{\"puritems\":[]}"));
    EXPECT_EQ(piped.out, "{\"puritems\":[]}\n");

    ToolRun garbage = savetool("decrypt HELLO");
    EXPECT_EQ(garbage.status, 1);
    EXPECT_NE(garbage.err.find("does not decode"), std::string::npos);

    // The shell's printf turns the two octal escapes into the bytes 195 and 169, the UTF-8 form of
    // one accented letter. Text outside ASCII is refused as a bad command, not encrypted.
    ToolRun high = savetool("encrypt \"$(printf '\\303\\251')\"");
    EXPECT_EQ(high.status, 2) << high.out;
}

// Without a folder the tool takes the game's own, where the game keeps it.
TEST_F(SaveToolTest, TakesTheGamesDataFolderWhenNoneIsGiven) {
    const std::string home = dir() + "xdg";
    const std::string env = "XDG_DATA_HOME=" + home;
    fs::create_directories(home + "/plinkzar");
    // Two words after set are taken as key and value; with three, the first is the folder. A
    // folder followed by a key alone is the usage error tested above.
    EXPECT_EQ(savetool("set coins 42", "", env).status, 0);
    // The word "off" is accepted, but show prints the value as "false".
    EXPECT_EQ(savetool("set gamemusic off", "", env).status, 0);
    ToolRun shown = savetool("show", "", env);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("data folder " + home + "/plinkzar/"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("coins               42"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("gamemusic           false"), std::string::npos) << shown.out;
    EXPECT_EQ(savetool("remove coins", "", env).status, 0);
    EXPECT_NE(savetool("show", "", env).out.find("coins               (not set)"),
              std::string::npos);
    EXPECT_NE(savetool("--help", "", env).out.find("[" + home + "/plinkzar/]"), std::string::npos);
}

TEST_F(SaveToolTest, ResetAsksForConfirmationThenRemovesOnlyTheGamesFiles) {
    firstLaunch();
    // Flushed first, so that no write still pending in this process can fall between the two
    // snapshots.
    engine::KeyValueStore::getInstance().flush();
    writeFile("qorvex00.prev", "an older version");
    writeFile("storage.kv.damaged-20260101-000000", "kept aside");
    writeFile("leaderboard.json", "[]");
    writeFile("notes.txt", "the player's own file");

    auto before = snapshot();
    ToolRun asked = savetool("reset " + dir());
    // Without the flag the command ends like a refused one, after listing the files it would
    // remove.
    EXPECT_EQ(asked.status, 2);
    EXPECT_NE(asked.err.find("  qorvex00.prev\n"), std::string::npos) << asked.err;
    EXPECT_NE(asked.err.find("add --yes"), std::string::npos) << asked.err;
    EXPECT_EQ(asked.err.find("notes.txt"), std::string::npos) << asked.err;
    EXPECT_EQ(snapshot(), before) << "nothing is removed without --yes";

    // The flag stands before the folder here and after it in the refused commands above, so both
    // positions have to be understood.
    ToolRun done = savetool("reset --yes " + dir());
    EXPECT_EQ(done.status, 0) << done.err;
    auto after = snapshot();
    EXPECT_EQ(after.size(), 1u);
    EXPECT_TRUE(after.count("notes.txt"));
    // With no game file left there is nothing to confirm, so the command succeeds even without the
    // flag.
    EXPECT_EQ(savetool("reset " + dir()).status, 0) << "nothing left to reset";
}

// A game that runs on the folder would write its progress back over any
// change, so a folder it holds is left alone.
TEST_F(SaveToolTest, AFolderARunningGameHoldsIsNotChanged) {
    firstLaunch();
    // The number in the file is what the error message quotes as the pid.
    writeFile("plinkzar.lock", "4242\n");
    const int fd = ::open((dir() + "plinkzar.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file, so a lock taken here also blocks the tool, which opens the
    // file for itself. LOCK_NB makes a failure show at once instead of waiting.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    auto before = snapshot();
    for (const std::string& change :
         {"set " + dir() + " coins 5", "remove " + dir() + " coins", "reset --yes " + dir()}) {
        ToolRun run = savetool(change);
        EXPECT_EQ(run.status, 2) << change;
        EXPECT_NE(run.err.find("a running game holds " + dir() + " (pid 4242)"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(savetool("show " + dir()).status, 0) << "reading is fine";
    EXPECT_EQ(snapshot(), before);
    ::close(fd);
    // The lock file with its pid is still there; closing the descriptor dropped the lock, and the
    // lock alone decides.
    EXPECT_EQ(savetool("set " + dir() + " coins 5").status, 0) << "the game has gone";
}

} // namespace
