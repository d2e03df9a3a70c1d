// The game's library played through a round on a phone's activity (see
// PhoneRun.h): a share from the main menu first, its sheet closed as sent,
// then a round with the continue video watched on the UI thread, and the
// reports made before the game even runs.
#include "PhoneRun.h"

#include "app/Game.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/KVUserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using namespace plinkzar;
using plinkzar_test::PhoneRun;

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Headless frames cost microseconds; the run goes on long after the round's
// last scripted touch, through a second game over.
constexpr int kFrames = 600000;
// The best score stored before the run: the share's picture and text show it.
constexpr int kStoredBest = 42;
// The input script's frames of the share (phone_round.input).
constexpr long kShareTap = 170;
constexpr long kLastTapDuringTheShare = 185;

// Points the test's own store at a data folder (the game's library has its
// own copy of the engine: only the files are shared).
void useDataFolder(const plinkzar_test::TempFolder& data) {
    engine::FileUtils::getInstance().setWritablePath(data.dir());
    engine::KeyValueStore::getInstance().setFilePath("");
}

struct RoundRun {
    PhoneRun run;
    std::string shareText; // the share text of the stored best, as the game makes it
};

RoundRun& theRun() {
    static RoundRun round;
    return round;
}

/// Width, height and colour type of a PNG file's header; false when it is none.
bool pngHeader(const std::string& path, uint32_t& width, uint32_t& height, int& colourType) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[26] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        return false;
    }
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (size_t i = 0; i < sizeof signature; ++i) {
        if (head[i] != signature[i]) {
            return false;
        }
    }
    if (std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") {
        return false;
    }
    auto word = [&](size_t at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    width = word(16);
    height = word(20);
    colourType = head[25];
    return true;
}

/// The tab-separated fields of an entry of what the host saw.
std::vector<std::string> fields(const std::string& entry) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t tab; (tab = entry.find('\t', from)) != std::string::npos; from = tab + 1) {
        out.push_back(entry.substr(from, tab - from));
    }
    out.push_back(entry.substr(from));
    return out;
}

class PhoneRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RoundRun& round = theRun();
        PhoneRun::Setup setup;
        setup.input = PLINKZAR_ROUND_INPUT;
        setup.frames = kFrames;
        setup.sheets = {"sent"};
        setup.prepare = [&round](const plinkzar_test::TempFolder& data) {
            useDataFolder(data);
            KVUserDefault::getInstance()->setIntegerForKey("score_0", kStoredBest);
            round.shareText = Game::getShareText();
        };
        PhoneRun::play(round.run, setup);
    }

    const PhoneRun& run() const { return theRun().run; }
    long firstLine(std::initializer_list<std::string> texts, long from = 0) const {
        return run().firstLine(texts, from);
    }
    std::vector<std::string> events(const std::string& name) const { return run().events(name); }
    static long frameOf(const std::string& line) { return PhoneRun::frameOf(line); }
};

TEST_F(PhoneRunTest, TheGameLaunchesPlaysARoundAndEndsIt) {
    EXPECT_EQ(run().status, 0) << "SDL_main's status";
    EXPECT_THAT(events("launch"), Contains(HasSubstr("\"count\":1")));
    EXPECT_FALSE(events("game_start").empty());
    std::vector<std::string> scores = events("score");
    ASSERT_FALSE(scores.empty());
    EXPECT_THAT(scores.back(), Not(HasSubstr("\"score\":0}")));
    EXPECT_FALSE(events("game_over").empty());
    EXPECT_FALSE(events("gameplay_gameover").empty());
}

// The menu's share button: input off at the tap, the picture saved and
// handed to the activity's host method, which shows the share sheet with
// the picture's URI and the text; the sheet closed as sent reaches the game
// through the activity's native method, and only then is input on again.
// The taps and the back key during the share (play, back, share again) do
// nothing: no button, no second share, the game still runs.
TEST_F(PhoneRunTest, AShareFromTheMenuReachesTheSheetAndInputReturnsWithItsEnd) {
    const std::string picture = run().data->file("snapshot.png");
    std::vector<std::string> sheets;
    for (const std::string& entry : run().seen) {
        if (entry.rfind("share\t", 0) == 0) {
            sheets.push_back(entry);
        }
    }
    ASSERT_EQ(sheets.size(), 1u) << "one share sheet";
    EXPECT_THAT(fields(sheets[0]), ElementsAre("share", "image/png", picture, theRun().shareText));
    EXPECT_THAT(theRun().shareText, HasSubstr(" " + std::to_string(kStoredBest) + " "));
    EXPECT_THAT(run().seen, Not(Contains(StartsWith("crash"))));

    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = -1;
    ASSERT_TRUE(pngHeader(picture, width, height, colourType)) << picture;
    EXPECT_EQ(width, 540u) << "as wide as the screen";
    EXPECT_EQ(height, 540u) << "square";
    EXPECT_EQ(colourType, 6) << "RGBA: with its alpha channel";

    const long off = firstLine({"\"event\":\"input\"", "\"enabled\":false"});
    ASSERT_GE(off, 0);
    EXPECT_GE(frameOf(run().trace[off]), kShareTap);
    const long share = firstLine({"\"event\":\"share\""}, off);
    ASSERT_GT(share, off);
    EXPECT_EQ(PhoneRun::textField(run().trace[share], "path"), picture);
    EXPECT_EQ(PhoneRun::textField(run().trace[share], "text"), theRun().shareText);
    const long call = firstLine({"\"host_call\"", "showShareImageWithText"}, share);
    const long report = firstLine({"\"host_report\"", "onShareDidFinish", "[true]"}, share);
    ASSERT_GT(call, share);
    ASSERT_GT(report, call);
    const long on = firstLine({"\"event\":\"input\"", "\"enabled\":true"}, off);
    ASSERT_GT(on, report) << "input comes back with the sheet's end, not before";
    EXPECT_GT(frameOf(run().trace[on]), kLastTapDuringTheShare)
        << "the script's taps during the share came while input was off";

    EXPECT_THAT(run().eventsBetween("button", off, on), IsEmpty());
    EXPECT_THAT(run().eventsBetween("share", share, on), IsEmpty()) << "no second share";
    EXPECT_EQ(run().events("share").size(), 1u);
    const long started = firstLine({"\"event\":\"game_start\""});
    EXPECT_GT(started, on) << "the round starts with a tap after the share";
}

// Reports made on the UI thread before SDL's thread even started the game
// wait in the engine's queue and are heard at its first frame.
TEST_F(PhoneRunTest, ReportsBeforeTheGameRunsAreKeptUntilItDoes) {
    long video = firstLine({"\"host_report\"", "heyzapVideoCompleted", "before the game", ",5]"});
    long share = firstLine({"\"host_report\"", "onShareDidFinish", "[false]"});
    ASSERT_GE(video, 0);
    ASSERT_GE(share, 0);
    EXPECT_EQ(frameOf(run().trace[video]), 0);
    EXPECT_EQ(frameOf(run().trace[share]), 0);
    EXPECT_LT(video, share) << "in the order they were made";
    const long sent = firstLine({"\"host_report\"", "onShareDidFinish", "[true]"});
    EXPECT_GT(sent, firstLine({"\"event\":\"share\""}))
        << "the report made before the library was loaded had no native method to reach: "
           "the first sent share is the game's own";
}

// The continue offer taken: the host shows the video on its UI thread, the
// viewer watches it to the end, and the outcome reaches the game, which
// lets the round go on.
TEST_F(PhoneRunTest, AWatchedVideoReachesTheGameThroughTheActivity) {
    EXPECT_THAT(run().seen, Contains("video"));
    long shown = firstLine({"\"host_call\"", "showHeyzapVideoAdWithCallBack"});
    ASSERT_GE(shown, 0);
    long report = firstLine({"\"host_report\"", "heyzapVideoCompleted", "heyzap", ",0]"}, shown);
    ASSERT_GT(report, shown);
    long outcome = firstLine({"\"event\":\"video\"", "\"state\":0"}, report);
    EXPECT_GT(outcome, report);
}

TEST_F(PhoneRunTest, ProgressIsSavedInTheAppsDataFolder) {
    const plinkzar_test::TempFolder& data = *run().data;
    EXPECT_TRUE(data.exists("qorvex00")) << "the shop data file";
    ASSERT_TRUE(data.exists("storage.kv"));
    useDataFolder(data);
    auto store = KVUserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("Ses", 0), 1) << "one launch";
    std::vector<std::string> best = events("new_best");
    ASSERT_FALSE(best.empty());
    EXPECT_THAT(best.back(),
                HasSubstr("\"score\":" + std::to_string(store->getIntegerForKey("score_0", 0))));
}

} // namespace
