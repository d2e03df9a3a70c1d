// The damaged-input table: every save file the game keeps and every kind of
// packaged asset it reads, truncated, bit-flipped, emptied and replaced by
// another format, with what the game must do about each: stop at launch
// naming a file it cannot play without, play on with one line naming an
// asset it can do without, keep a damaged save file aside (and restore the
// shop data from its previous version), or play on untouched where the
// damage does not matter. Then the rest of what a run is given: a data
// folder another game holds or that cannot be written, and input scripts
// with lines the run cannot play. Each row runs the game itself (the
// executable of this tree, or of the sanitizer tree when PLINKZAR_EXE names
// it).
#include "GameRun.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/KVFileModel.h"
#include "progress/ShopDataModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace hosts_test;
using namespace plinkzar;

namespace {

namespace fs = std::filesystem;

const std::string kAssets = PLINKZAR_BINARY_DIR "/assets";

using plinkzar_test::readFile;

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

enum class Damage { Truncated, BitFlipped, Emptied, OtherFormat };

const char* nameOf(Damage damage) {
    switch (damage) {
    case Damage::Truncated:
        return "truncated";
    case Damage::BitFlipped:
        return "bit_flipped";
    case Damage::Emptied:
        return "emptied";
    case Damage::OtherFormat:
        return "other_format";
    }
    return "";
}

std::string damaged(const std::string& content, Damage damage, const std::string& fileName) {
    switch (damage) {
    case Damage::Truncated:
        return content.substr(0, content.size() / 2);
    case Damage::BitFlipped: {
        std::string out = content;
        out[1] = static_cast<char>(out[1] ^ 0x01); // in every format's first bytes
        return out;
    }
    case Damage::Emptied:
        return {};
    case Damage::OtherFormat:
        // A picture where text belongs, a property list where a picture does.
        return fileName.ends_with(".png") ? readFile(kAssets + "/physics/shapes.plist")
                                          : readFile(kAssets + "/HD/circle_0.png");
    }
    return content;
}

enum class Outcome {
    StopsNamingIt,     // launch stops, exit non-zero, one line naming the file
    OneLine,           // plays on, exactly one line naming the file
    PlaysOn,           // plays on, nothing said: the damage does not matter
    KeptAsideEmpty,    // save file kept aside, one line naming both; starts empty
    KeptAsideRestored, // shop data kept aside and restored from its previous version
    Refused,           // does not start: exit 1 and the line `detail`
    NotKept,           // says at the start that progress will not be kept, plays; exit non-zero
};

const char* nameOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::StopsNamingIt:
        return "stops naming it";
    case Outcome::OneLine:
        return "one line naming it";
    case Outcome::PlaysOn:
        return "plays on";
    case Outcome::KeptAsideEmpty:
        return "kept aside, starts empty";
    case Outcome::KeptAsideRestored:
        return "kept aside, previous version restored";
    case Outcome::Refused:
        return "refused";
    case Outcome::NotKept:
        return "progress not kept";
    }
    return "";
}

enum class Where {
    SaveFile,    // `file` in the data folder, damaged
    Asset,       // `file` in the assets tree, damaged
    InputScript, // `file` is the script's text ("" for a folder in its place)
    DataFolder,  // `file` says what is wrong with the folder: "in use", "unwritable"
};

struct Row {
    Where where;
    std::string name; // of the gtest case
    std::string file;
    Damage damage = Damage::Truncated;
    Outcome outcome = Outcome::PlaysOn;
    std::string detail; // Refused and NotKept: a part of the line said
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name << ": " << nameOf(row.outcome);
}

// The name the game reads a file under (the size-class folder left out).
std::string gameName(const std::string& file) {
    return file.starts_with("HD/") ? file.substr(3) : file;
}

class DamagedInputTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        work_ = folder_.dir();
        data_ = work_ + "data/";
        fs::create_directories(data_);
    }

    /// A data folder as a player leaves it: a played run (coins, the shop
    /// data with its previous version), and the skin 2008 bought and seen,
    /// so both versions of the shop data own it.
    void playedFolder() {
        GameRun first = runGame({"--headless", "--autoplay", "--frames", "600", "--seed", "3",
                                 "--assets", kAssets, "--data-dir", data_});
        ASSERT_EQ(first.status, 0) << first.err;
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils::getInstance().setWritablePath(data_);
        auto* shop = new ShopDataModel("qorvex00");
        shop->purchase(2008);
        shop->set_as_not_new(2008);
        shop->release();
        engine::setLogSink(nullptr);
    }

    bool owns2008() {
        rapidjson::Document doc;
        if (!KVFileModel::parseFileText(readFile(data_ + "qorvex00"), true, doc) ||
            !ShopDataModel::hasValidShape(doc) || !doc.HasMember(ShopDataModel::kPurchased)) {
            return false;
        }
        for (const auto& id : doc[ShopDataModel::kPurchased].GetArray()) {
            if (id.IsInt() && id.GetInt() == 2008) {
                return true;
            }
        }
        return false;
    }

    /// A game that plays on the data folder until killed; returns once it
    /// holds the folder (its pid is in the lock file).
    pid_t startHolder() {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string exe = gameExecutable();
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            std::freopen("/dev/null", "w", stderr);
            ::execl(exe.c_str(), exe.c_str(), "--headless", "--autoplay", "--frames", "100000000",
                    "--assets", kAssets.c_str(), "--data-dir", data_.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const std::string mine = std::to_string(pid) + "\n";
        for (int tries = 0; tries < 500 && readFile(data_ + "plinkzar.lock") != mine; ++tries) {
            ::usleep(10 * 1000);
        }
        return readFile(data_ + "plinkzar.lock") == mine ? pid : -1;
    }

    /// The contents of the damaged copies kept in the data folder.
    std::vector<std::string> keptCopies() {
        std::vector<std::string> copies;
        for (const auto& entry : fs::directory_iterator(data_)) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                copies.push_back(readFile(entry.path().string()));
            }
        }
        return copies;
    }

    plinkzar_test::TempFolder folder_{"plinkzar-damaged"};
    std::string work_;
    std::string data_;
};

TEST_P(DamagedInputTest, TheGameDoesWhatTheRowSays) {
    const Row& row = GetParam();
    std::string assets = kAssets;
    std::string data = data_;
    std::string target;
    std::string bytes;
    std::vector<std::string> extra;
    // A game that holds the data folder while the row's game starts.
    std::string holder;
    switch (row.where) {
    case Where::SaveFile:
        playedFolder();
        target = data_ + row.file;
        break;
    case Where::Asset:
        assets = work_ + "assets";
        fs::copy(kAssets, assets, fs::copy_options::recursive);
        target = assets + "/" + row.file;
        break;
    case Where::InputScript:
        target = work_ + "script.input";
        if (row.file.empty()) {
            fs::create_directories(target);
        } else {
            writeFile(target, row.file);
        }
        extra = {"--input", target};
        break;
    case Where::DataFolder:
        if (row.file == "unwritable") {
            writeFile(work_ + "a-file", "");
            data = work_ + "a-file/data"; // a folder inside a file: no write can succeed
        } else {
            holder = "holder";
        }
        break;
    }
    if (row.where == Where::SaveFile || row.where == Where::Asset) {
        ASSERT_TRUE(fs::exists(target)) << target;
        bytes = damaged(readFile(target), row.damage, row.file);
        writeFile(target, bytes);
    }

    pid_t holderPid = 0;
    if (!holder.empty()) {
        holderPid = startHolder();
        ASSERT_GT(holderPid, 0);
    }
    std::vector<std::string> arguments = {"--headless", "--autoplay", "--frames", "240",
                                          "--seed",     "5",          "--assets", assets,
                                          "--data-dir", data};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    GameRun run = runGame(arguments);
    GameRun alongside;
    if (holderPid > 0) {
        arguments.push_back("--no-save");
        alongside = runGame(arguments);
        ::kill(holderPid, SIGKILL);
        ::waitpid(holderPid, nullptr, 0);
    }
    ASSERT_FALSE(run.sanitizerReported()) << run.err;
    const std::string name = gameName(row.file);
    const std::string base = fs::path(row.file).filename().string();

    switch (row.outcome) {
    case Outcome::StopsNamingIt:
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.linesWith("required asset " + name + " is"), ::testing::SizeIs(1))
            << run.err;
        EXPECT_THAT(run.linesWith("the game could not start"), ::testing::SizeIs(1));
        break;
    case Outcome::OneLine:
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.linesWith(base), ::testing::SizeIs(1)) << run.err;
        break;
    case Outcome::PlaysOn:
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.linesWith(base), ::testing::IsEmpty()) << run.err;
        if (row.where == Where::SaveFile) {
            EXPECT_TRUE(owns2008());
            EXPECT_THAT(keptCopies(), ::testing::IsEmpty());
        }
        break;
    case Outcome::KeptAsideEmpty: {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(
            run.linesWith(target + "' is damaged or unreadable; kept as '" + target + ".damaged-"),
            ::testing::SizeIs(1))
            << run.err;
        EXPECT_THAT(keptCopies(), ::testing::ElementsAre(bytes));
        std::map<std::string, std::string> entries;
        EXPECT_TRUE(engine::KeyValueStore::deserialize(readFile(target), entries))
            << "the store is written anew";
        EXPECT_TRUE(owns2008()) << "the shop data is another file";
        break;
    }
    case Outcome::KeptAsideRestored:
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.linesWith("invalida data"), ::testing::SizeIs(1)) << run.err;
        EXPECT_THAT(run.linesWith(target + "' is damaged; kept as '" + target + ".damaged-"),
                    ::testing::SizeIs(1))
            << run.err;
        EXPECT_THAT(run.linesWith(target + "' restored from its previous version"),
                    ::testing::SizeIs(1))
            << run.err;
        EXPECT_THAT(keptCopies(), ::testing::ElementsAre(bytes));
        EXPECT_TRUE(owns2008()) << "what the player owned is still owned";
        break;
    case Outcome::Refused:
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.linesWith(row.detail), ::testing::SizeIs(1)) << run.err;
        if (holderPid > 0) {
            EXPECT_THAT(run.err, ::testing::HasSubstr("(pid " + std::to_string(holderPid) + ")"));
            // Asked to, it plays beside the holder without keeping progress.
            EXPECT_EQ(alongside.status, 0) << alongside.err;
            EXPECT_THAT(alongside.linesWith("progress of this run was not kept (--no-save)"),
                        ::testing::SizeIs(1));
        }
        break;
    case Outcome::NotKept:
        EXPECT_EQ(run.status, 1);
        // Said once, at the start, with what to do; no write is tried and
        // failed file by file.
        EXPECT_THAT(run.linesWith(row.detail), ::testing::SizeIs(1)) << run.err;
        EXPECT_THAT(run.linesWith("Give --data-dir a folder you can write"), ::testing::SizeIs(1))
            << run.err;
        EXPECT_THAT(run.linesWith("storage.kv"), ::testing::IsEmpty()) << run.err;
        EXPECT_THAT(run.linesWith("qorvex00"), ::testing::IsEmpty()) << run.err;
        EXPECT_THAT(run.linesWith("not kept"), ::testing::IsEmpty()) << run.err;
        break;
    }
}

std::string caseName(std::string text) {
    for (char& c : text) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return text;
}

std::vector<Row> table() {
    using D = Damage;
    using O = Outcome;
    const D all[] = {D::Truncated, D::BitFlipped, D::Emptied, D::OtherFormat};
    // Each file with its outcome for every damage, unless a row says else.
    struct File {
        Where where;
        const char* path;
        O outcome;
        std::map<D, O> except;
    };
    const File files[] = {
        // Save files.
        {Where::SaveFile, "storage.kv", O::KeptAsideEmpty, {}},
        {Where::SaveFile, "qorvex00", O::KeptAsideRestored, {}},
        // The previous version is read only when the file itself is damaged.
        {Where::SaveFile, "qorvex00.prev", O::PlaysOn, {}},
        // Assets the game cannot play without.
        {Where::Asset, "physics/shapes.plist", O::StopsNamingIt, {}},
        {Where::Asset, "fonts/GIDOLE-REGULAR.OTF", O::StopsNamingIt, {}},
        {Where::Asset, "HD/shapes/square.png", O::StopsNamingIt, {}},
        {Where::Asset, "HD/shapes/triangle.png", O::StopsNamingIt, {}},
        // Assets it can do without: the ball's picture, the fireball's
        // atlas and skeleton.
        {Where::Asset, "HD/circle_0.png", O::OneLine, {}},
        // A flipped bit in the atlas's first line renames its page: the
        // atlas reads, and the picture is missed (one line) only when a
        // fireball is drawn.
        {Where::Asset,
         "spine/fireball/0.5/fireball.atlas",
         O::OneLine,
         {{D::BitFlipped, O::PlaysOn}}},
        {Where::Asset, "spine/fireball/fireball.skel", O::OneLine, {}},
    };
    std::vector<Row> rows;
    for (const File& file : files) {
        for (D damage : all) {
            auto special = file.except.find(damage);
            rows.push_back({file.where, caseName(file.path) + "_" + nameOf(damage), file.path,
                            damage, special != file.except.end() ? special->second : file.outcome,
                            ""});
        }
    }
    // Input scripts with a line the run cannot play (the run has 240 frames).
    const std::pair<const char*, const char*> scripts[] = {
        {"10 tap 0.5 0.5\n240 tap 0.5 0.5\n", "line 2: frame 240 is past the run's last frame 239"},
        {"239 tap 0.5 0.5\n", "line 1: tap at frame 239 lifts at frame 239 + 1"},
        {"9223372036854775807 tap 0.5 0.5\n", "line 1: frame 9223372036854775807 is past"},
        {"5 host video five\n", "line 1: host video wants STATE [TAG]"},
        {"5 host rate_us 1\n", "line 1: unknown host report 'rate_us'"},
        {"", "is a folder"},
    };
    int n = 0;
    for (const auto& [text, line] : scripts) {
        rows.push_back({Where::InputScript, "input_script_" + std::to_string(++n), text,
                        D::Truncated, O::Refused, line});
    }
    rows.push_back({Where::DataFolder, "data_folder_in_use", "in use", D::Truncated, O::Refused,
                    "is in use by another plinkzar"});
    rows.push_back({Where::DataFolder, "data_folder_unwritable", "unwritable", D::Truncated,
                    O::NotKept,
                    "cannot be written (Not a directory): progress of this run will "
                    "not be kept"});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedInputTest, ::testing::ValuesIn(table()),
                         [](const auto& info) { return info.param.name; });

} // namespace
