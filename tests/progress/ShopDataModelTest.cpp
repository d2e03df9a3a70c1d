/*
 * Drives the shop's saved data through real files in a temporary folder. A test puts a file in
 * place, loads a model over it, changes it, and then reads back the file, its .prev neighbour, the
 * .damaged- copies and the captured log lines. A model lives as long as the pointer load()
 * returns, so a block scope or a temporary stands for one run of the game. Log lines gather in one
 * vector per test, so tests that first build up a good file clear it before the load they judge.
 * The parameterized suite repeats one recovery for several kinds of damage.
 */
#include "progress/ShopDataModel.h"

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "progress/KVEncryption.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace plinkzar;

using plinkzar_test::TempDataFolder;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Compared as a whole string, so the order of the members and the absence of blanks count as well
// as the content.
const char* const kFresh = R"({"puritems":[],"purisnotnew":[],"itemskills":[],"itemmodes":[]})";

class ShopDataModelTest : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        // The sink captures this fixture, so it must not outlive it; TearDown takes it away.
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        // Removed before the base cleans up, so nothing logged from here on reaches the vector.
        engine::setLogSink(nullptr);
        TempDataFolder::TearDown();
    }

    /// The plain JSON text the shop data file holds.
    std::string plainFile() { return KVEncryption::decryptString(readFile("qorvex00")); }
    // Enciphers without a key argument, the same way plainFile() deciphers. Tests that need a file
    // in the wrong form call writeFile directly.
    void writePlain(const std::string& json) {
        writeFile("qorvex00", KVEncryption::encryptString(json));
    }
    // The model starts with the reference that new gives it; held takes another and release()
    // drops the first, so the model lives just as long as the returned pointer. In
    // load()->purchase(2010) it is gone at the end of the statement.
    engine::RefPtr<ShopDataModel> load() {
        auto* model = new ShopDataModel("qorvex00");
        engine::RefPtr<ShopDataModel> held(model);
        model->release();
        return held;
    }

    /// The contents of the damaged copies kept aside.
    std::vector<std::string> damagedCopies() const {
        // The folder is listed in no fixed order, so a caller that expects more than one copy has
        // to sort the result. Names are matched on the middle part because what follows it differs
        // from copy to copy.
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                copies.push_back(readFile(entry.path().filename().string()));
            }
        }
        return copies;
    }

    std::vector<std::string> logged;
};

TEST_F(ShopDataModelTest, FirstStartWritesTheFourArraysInOrder) {
    auto model = load();
    std::string raw = readFile("qorvex00");
    // The set holds the letters A to Z, and their order in it does not matter. An empty file would
    // pass this check and the next; the comparison with kFresh rules that out.
    EXPECT_EQ(raw.find_first_not_of("KLMNOPQRSTUVWXYZABCDEFGHIJ"), std::string::npos) << raw;
    EXPECT_EQ(raw.size() % 16, 0u);
    EXPECT_EQ(plainFile(), kFresh);
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(model->get_items().empty());
}

TEST_F(ShopDataModelTest, PurchaseAppendsOnceAndSavesOnlyWhenNew) {
    auto model = load();
    model->purchase(2003);
    EXPECT_EQ(plainFile(),
              R"({"puritems":[2003],"purisnotnew":[],"itemskills":[],"itemmodes":[]})");
    // A second purchase of the same id must not rewrite the file.
    writeFile("qorvex00", "untouched");
    model->purchase(2003);
    EXPECT_EQ(readFile("qorvex00"), "untouched");
    EXPECT_EQ(model->get_items(), std::vector<int>{2003});
    EXPECT_TRUE(model->isPurchased(2003));
    EXPECT_FALSE(model->isPurchased(2004));
}

TEST_F(ShopDataModelTest, SeenMarksAreKeptApartFromPurchases) {
    auto model = load();
    model->set_as_not_new(2000);
    // A save would replace this marker, so finding it intact shows that the repeated mark wrote
    // nothing.
    writeFile("qorvex00", "untouched");
    model->set_as_not_new(2000);
    EXPECT_EQ(readFile("qorvex00"), "untouched");
    EXPECT_TRUE(model->is_not_new(2000));
    EXPECT_FALSE(model->isPurchased(2000));
}

TEST_F(ShopDataModelTest, ItemsKeepTheBuyingOrderThroughARestart) {
    // The temporary model ends with this statement, so the next load can learn of 2010 only from
    // the file.
    load()->purchase(2010);
    {
        auto model = load();
        model->purchase(2003);
        model->purchase(2000);
    }
    // The ids were bought in falling order, so sorting them upward at load or save would fail
    // here.
    EXPECT_EQ(load()->get_items(), (std::vector<int>{2010, 2003, 2000}));
}

TEST_F(ShopDataModelTest, MissingMembersAreAddedAtTheEndAndSavedOnce) {
    writePlain(R"({"itemmodes":[],"puritems":[2000,2008],"purisnotnew":[2000]})");
    auto model = load();
    // The members that were there keep their places, with itemmodes still first although a fresh
    // file has it last. Only itemskills was missing, so only it is appended.
    EXPECT_EQ(plainFile(), R"({"itemmodes":[],"puritems":[2000,2008],"purisnotnew":[2000],)"
                           R"("itemskills":[]})");
    EXPECT_TRUE(model->isPurchased(2008));
}

TEST_F(ShopDataModelTest, CompleteFileIsNotRewrittenAtLoad) {
    // Blanks show whether our compact writer touched the file.
    const std::string spaced =
        R"({ "puritems": [2000], "purisnotnew": [2000], "itemskills": [], "itemmodes": [] })";
    writePlain(spaced);
    // The model is dropped at once, so the check below covers its destruction as well as its load.
    load();
    EXPECT_EQ(plainFile(), spaced);
}

TEST_F(ShopDataModelTest, UnknownEntriesSurviveLoadAndSave) {
    // The mode entry carries all three of its members because one with mode_id alone makes the
    // whole file count as damaged. The itemskills entries may be of mixed types.
    writePlain(R"({"puritems":[2000],"purisnotnew":[2000],"itemskills":[7,"x",{"a":1}],)"
               R"("itemmodes":[{"mode_id":1,"locks":3,"seenunlock":0}],"extra":true})");
    load()->purchase(2001);
    EXPECT_EQ(plainFile(),
              R"({"puritems":[2000,2001],"purisnotnew":[2000],"itemskills":[7,"x",{"a":1}],)"
              R"("itemmodes":[{"mode_id":1,"locks":3,"seenunlock":0}],"extra":true})");
}

TEST_F(ShopDataModelTest, OnlyIntegralNumbersAreIds) {
    // 2003.0 has a whole value but is written with a fraction, so it is no id: 2003 still counts
    // as not bought and can be added after 2005. Entries of the wrong type are passed over one by
    // one and do not condemn the file.
    writePlain(R"({"puritems":[2003.0,"2004",2005,true,null],"purisnotnew":[2000.5],)"
               R"("itemskills":[],"itemmodes":[]})");
    auto model = load();
    EXPECT_FALSE(model->isPurchased(2003));
    EXPECT_FALSE(model->isPurchased(2004));
    EXPECT_TRUE(model->isPurchased(2005));
    EXPECT_EQ(model->get_items(), std::vector<int>{2005});
    model->purchase(2003);
    EXPECT_TRUE(model->isPurchased(2003));
    EXPECT_EQ(model->get_items(), (std::vector<int>{2005, 2003}));
}

TEST_F(ShopDataModelTest, UnreadableFileWithoutAPreviousVersionIsKeptAsideAndReset) {
    const std::string cases[] = {
        "",                                                  // empty file
        "not letters at all",                                // not the letter form
        R"({"puritems":[2000]})",                            // plain JSON, not enciphered
        KVEncryption::encryptString("[2000,2001]"),          // root is an array
        KVEncryption::encryptString("{\"puritems\":[2000]"), // cut short
        KVEncryption::encryptString(R"({"a":1} {"b":2})"),   // two roots
        KVEncryption::encryptString(R"({"puritems":2000})"), // member not an array
        KVEncryption::encryptString(R"({"itemmodes":[{"mode_id":1}]})"),     // incomplete mode
        KVEncryption::encryptString(R"({"itemmodes":[3]})"),                 // mode not an object
        KVEncryption::encryptString("{\"name\":\"\xC3\xA9\"}"),              // a byte above 0x7F
        KVEncryption::encryptString(R"({"puritems":[2000]})", {1, 2, 3, 4}), // other key
        // Nested past what any reader should follow (writing it back would
        // recurse as deep).
        KVEncryption::encryptString(R"({"itemskills":[)" + std::string(100000, '[') +
                                    std::string(100001, ']') + "}"),
    };
    for (const std::string& content : cases) {
        logged.clear();
        // Each case needs an empty folder: a .prev or a .damaged- copy left by the case before
        // would change both the recovery and the list of copies.
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            std::filesystem::remove(entry.path());
        }
        writeFile("qorvex00", content);
        auto model = load();
        // Three lines in a fixed order: the damage, where the copy went, and that no earlier
        // version could be read. The count is asserted first because the lines below index into
        // the vector.
        ASSERT_EQ(logged.size(), 3u) << content;
        EXPECT_EQ(logged[0], "invalida data");
        EXPECT_THAT(logged[1], MatchesRegex(".*qorvex00' is damaged; kept as '.*qorvex00\\.damaged-"
                                            "[0-9]{8}-[0-9]{6}'"));
        EXPECT_THAT(logged[2], HasSubstr("no readable previous version"));
        EXPECT_EQ(plainFile(), kFresh) << content;
        // Some of the contents name 2000 quite legibly, but nothing is taken over from a file that
        // is rejected.
        EXPECT_FALSE(model->isPurchased(2000));
        // The copy must hold the content exactly as it was found, which includes the empty file.
        EXPECT_EQ(damagedCopies(), std::vector<std::string>{content});
    }
}

// The damage a player's file may meet, each restored from the version that
// the last save kept beside it.
struct Damage {
    const char* name;
    // Takes the raw text of the file, still enciphered, and returns what is to stand in its place.
    // A plain function pointer is enough because the lambdas below capture nothing.
    std::string (*apply)(const std::string& file);
    // GoogleTest finds this by its name and uses it to print the parameter, so a failure shows the
    // name and not the bytes of the struct.
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

// Keeps the folder, the log capture and load() of the base fixture, and adds one Damage per run
// through GetParam().
class ShopDataRecoveryTest : public ShopDataModelTest,
                             public ::testing::WithParamInterface<Damage> {};

TEST_P(ShopDataRecoveryTest, DamagedFileIsRestoredFromThePreviousVersion) {
    {
        auto model = load();
        model->purchase(2003);
        model->purchase(2008);
    }
    // The file went from empty lists to [2003] and then to [2003,2008]. Each save keeps the
    // version it replaces, so .prev now holds the middle one, without 2008.
    const std::string previous = readFile("qorvex00.prev");
    EXPECT_EQ(KVEncryption::decryptString(previous),
              R"({"puritems":[2003],"purisnotnew":[],"itemskills":[],"itemmodes":[]})");
    const std::string damaged = GetParam().apply(readFile("qorvex00"));
    writeFile("qorvex00", damaged);

    logged.clear();
    auto model = load();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "invalida data");
    EXPECT_THAT(logged[1], HasSubstr("is damaged; kept as"));
    EXPECT_THAT(logged[2], HasSubstr("restored from its previous version"));
    EXPECT_TRUE(model->isPurchased(2003));
    // Recovery goes back exactly one save: 2003 is still owned, while 2008 was only in the damaged
    // file.
    EXPECT_EQ(readFile("qorvex00"), previous);
    EXPECT_EQ(damagedCopies(), std::vector<std::string>{damaged});

    // From here on the game goes on as usual.
    model->purchase(2010);
    // 2010 follows 2003 directly, and a further load reads both, so the restored file takes new
    // saves like any other.
    EXPECT_EQ(load()->get_items(), (std::vector<int>{2003, 2010}));
}

// The last argument turns each Damage's name into part of the test's name, so the names must be
// unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Damages, ShopDataRecoveryTest,
    ::testing::Values(
        Damage{"truncated", [](const std::string& f) { return f.substr(0, f.size() / 2); }},
        Damage{"bit_flipped",
               [](const std::string& f) {
                   std::string out = f;
                   // The file consists of capital letters, and this bit is what parts them from
                   // small ones: K (0x4B) becomes k (0x6B), which the letter form does not
                   // contain.
                   out[20] = static_cast<char>(out[20] ^ 0x20);
                   return out;
               }},
        Damage{"emptied", [](const std::string&) { return std::string(); }},
        Damage{"other_format",
               [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopDataModelTest, MissingFileIsRestoredFromThePreviousVersion) {
    {
        auto model = load();
        model->purchase(2003);
        model->purchase(2008);
    }
    std::filesystem::remove(dir() + "qorvex00");
    logged.clear();
    auto model = load();
    // With no file there is nothing to call damaged or to keep aside, so one line is logged
    // instead of three. A .prev without its main file is not taken for a first start.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("restored from its previous version")));
    EXPECT_TRUE(model->isPurchased(2003));
    EXPECT_FALSE(model->isPurchased(2008));
}

TEST_F(ShopDataModelTest, WhenBothVersionsAreDamagedBothAreKeptAndTheDefaultsUsed) {
    {
        auto model = load();
        model->purchase(2003);
        model->purchase(2008);
    }
    writeFile("qorvex00", "DAMAGED");
    writeFile("qorvex00.prev", "ALSO DAMAGED");
    logged.clear();
    auto model = load();
    // The main file is tried first and .prev after it, and each gets a copy of its own. Only when
    // both have failed do the defaults come in.
    EXPECT_THAT(logged, ElementsAre("invalida data", HasSubstr("qorvex00' is damaged; kept as"),
                                    HasSubstr("qorvex00.prev' is damaged; kept as"),
                                    HasSubstr("no readable previous version")));
    EXPECT_EQ(plainFile(), kFresh);
    std::vector<std::string> copies = damagedCopies();
    // Puts the copies in a known order; "ALSO DAMAGED" sorts before "DAMAGED".
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"ALSO DAMAGED", "DAMAGED"}));
}

TEST_F(ShopDataModelTest, EverySaveKeepsTheVersionItReplaces) {
    auto model = load();
    for (int id : {2001, 2002, 2003}) {
        // Has to be read before the purchase: for 2001 it is the fresh file, for 2002 the file
        // that holds [2001], and so on.
        const std::string before = readFile("qorvex00");
        model->purchase(id);
        EXPECT_EQ(readFile("qorvex00.prev"), before) << id;
    }
}

// The shop file's place is taken by a folder, so every write fails (as a
// full disk or a read-only folder would make it) and the changes live on in
// memory; the failure is logged once for the file, not once per write.
TEST_F(ShopDataModelTest, FailedWritesAreLoggedOncePerFileAndKeptInMemory) {
    std::filesystem::create_directory(dir() + "qorvex00");
    // The list belongs to a singleton that outlives a test, so entries from earlier tests in the
    // same process are dropped first.
    engine::FileUtils::getInstance().clearFilesNotWritten();
    auto model = load();
    model->purchase(2003);
    model->purchase(2004);
    EXPECT_THAT(logged, ElementsAre(MatchesRegex(".*qorvex00' cannot be written \\(.+\\); changes "
                                                 "are kept in memory until a write succeeds")));
    EXPECT_TRUE(model->isPurchased(2004));
    EXPECT_EQ(engine::FileUtils::getInstance().getFilesNotWritten().count(dir() + "qorvex00"), 1u);

    // This removes a folder only when it is empty, so it would throw if a failed write had left
    // something inside.
    std::filesystem::remove(dir() + "qorvex00");
    model->purchase(2005);
    EXPECT_EQ(engine::FileUtils::getInstance().getFilesNotWritten().count(dir() + "qorvex00"), 0u);
    // A save writes the whole document, so 2003 and 2004, which never reached the disk, arrive
    // together with 2005.
    EXPECT_EQ(load()->get_items(), (std::vector<int>{2003, 2004, 2005}));
}

TEST_F(ShopDataModelTest, PlainModelWithoutNameLogsAndWritesNothing) {
    auto* model = new KVFileModel("");
    EXPECT_EQ(logged, std::vector<std::string>{"Yo forgot to set file name"});
    // A save without a name reports failure to its caller and adds no file to the folder.
    EXPECT_FALSE(model->save());
    model->release();
    EXPECT_TRUE(std::filesystem::is_empty(dir()));
}

// Without a name there is no file, but the document still takes the four
// arrays, so changes are kept for the life of the model.
TEST_F(ShopDataModelTest, ModelWithoutNameKeepsChangesInMemory) {
    auto* model = new ShopDataModel("");
    EXPECT_EQ(logged, std::vector<std::string>{"Yo forgot to set file name"});
    model->purchase(2003);
    model->set_as_not_new(2003);
    EXPECT_TRUE(model->isPurchased(2003));
    EXPECT_TRUE(model->is_not_new(2003));
    EXPECT_EQ(model->toJsonText(),
              R"({"puritems":[2003],"purisnotnew":[2003],"itemskills":[],"itemmodes":[]})");
    model->release();
    EXPECT_TRUE(std::filesystem::is_empty(dir()));
}

TEST_F(ShopDataModelTest, PlainModelKeepsPlainJson) {
    auto* model = new KVFileModel("plain.json");
    EXPECT_FALSE(model->isEncrypted());
    // KVFileModel by itself starts with an empty object in plain text; the four arrays and the
    // letter form come with ShopDataModel.
    EXPECT_EQ(readFile("plain.json"), "{}");
    EXPECT_EQ(model->getFilePath(), dir() + "plain.json");
    model->release();
}

// A save killed at any moment leaves either the old file or the new one: the
// child saves purchase after purchase until it is killed, and the file must
// then decode to a complete object holding every purchase made before the
// last one.
TEST_F(ShopDataModelTest, KillDuringSaveNeverLosesPurchases) {
    for (int round = 0; round < 8; ++round) {
        // Only the main file goes. The .prev of the round before stays, and since a missing file
        // is restored from it, later rounds start with its purchases; ids it already holds cost no
        // save.
        std::filesystem::remove(dir() + "qorvex00");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogSink(nullptr);
            auto* model = new ShopDataModel("qorvex00");
            char byte = 1;
            for (int id = 1; id < 1000000; ++id) {
                model->purchase(id);
                // Sent only after the twentieth purchase has returned, so the parent can count on
                // ids 1 to 20 from then on.
                if (id == 20) {
                    (void)!write(ready[1], &byte, 1);
                }
            }
            // Leaves without returning into the test runner, which the child must not run a second
            // time. It is reached only if the loop ends before the kill.
            _exit(0);
        }
        // With the parent's own write end closed, a child that dies early makes the read below
        // return 0 and fail the test; with it open, the read would wait forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Waits from 1 ms in the first round to 8 ms in the last, so the kill falls at different
        // points of a save.
        usleep(1000 * (round + 1));
        kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone, so nothing writes to the folder while the parent
        // examines it.
        waitpid(child, &status, 0);

        logged.clear();
        // Taken before the load, which may change the file, so that a failure message shows what
        // the killed child left behind.
        std::string before = readFile("qorvex00");

        auto model = load();
        // An empty log means more than a successful load: the main file was present and whole, and
        // .prev was not needed.
        EXPECT_TRUE(logged.empty()) << "round " << round << ", file of " << before.size()
                                    << " letters: " << KVEncryption::decryptString(before);
        std::vector<int> items = model->get_items();
        ASSERT_GE(items.size(), 20u) << "round " << round;
        for (size_t i = 0; i < items.size(); ++i) {
            // The ids were bought as 1, 2, 3 and so on, so index 0 must hold 1 and index 19 must
            // hold 20; a lost purchase would show as a gap.
            EXPECT_EQ(items[i], int(i) + 1);
        }
        // The killed writer's temporary files are cleared away by the load;
        // the previous version stays.
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            EXPECT_THAT(entry.path().filename().string(),
                        ::testing::AnyOf("qorvex00", "qorvex00.prev"));
        }
    }
}

} // namespace
