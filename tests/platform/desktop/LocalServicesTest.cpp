// The desktop's games service, leaderboard file and analytics log.
#include "FakePresenters.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "platform/GamesService.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/LocalGamesService.h"
#include "platform/desktop/LocalLeaderboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using platform::GamesService;
using platform::desktop::AnalyticsLog;
using platform::desktop::LocalGamesService;
using platform::desktop::LocalLeaderboard;
using platform::desktop::TimerQueue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leaves out the times, so that a test can compare the ranking alone.
std::vector<long> scores(const std::vector<LocalLeaderboard::Entry>& entries) {
    std::vector<long> out;
    for (const auto& e : entries) {
        out.push_back(e.score);
    }
    return out;
}

TEST(LocalLeaderboardTest, KeepsTheTenBestDistinctScoresBestFirst) {
    plinkzar_test::TempFolder folder;
    LocalLeaderboard board(folder.file("leaderboard.json"));
    EXPECT_TRUE(board.submit("highscore", 50, "t1"));
    EXPECT_FALSE(board.submit("highscore", 50, "t2")) << "the same best arrives at every game over";
    // With the 50 from above this makes eleven distinct scores for ten places, so 5, the lowest,
    // has to drop out.
    for (long s : {10, 90, 30, 70, 20, 80, 40, 60, 100, 5}) {
        board.submit("highscore", s, "t");
    }
    // The board is full and its tenth score is 10, so a 1 finds no place and is refused.
    EXPECT_FALSE(board.submit("highscore", 1, "t"));
    EXPECT_THAT(scores(board.entries("highscore")),
                ElementsAre(100, 90, 80, 70, 60, 50, 40, 30, 20, 10));
    // Rank six still carries "t1": the refused second 50 did not overwrite the time of the first.
    EXPECT_EQ(board.entries("highscore")[5], (LocalLeaderboard::Entry{50, "t1"}));
    EXPECT_THAT(board.entries("other"), IsEmpty());
}

TEST(LocalLeaderboardTest, SurvivesTheProcessInItsFile) {
    plinkzar_test::TempFolder folder;
    const std::string path = folder.file("leaderboard.json");
    {
        // The inner scope ends this board before another opens the same file, so the second object
        // starts without anything from the first.
        LocalLeaderboard board(path);
        board.submit("highscore", 12, "2026-01-02T03:04:05Z");
        board.submit("highscore", 34, "2026-01-03T03:04:05Z");
    }
    LocalLeaderboard again(path);
    EXPECT_THAT(again.entries("highscore"),
                ElementsAre(LocalLeaderboard::Entry{34, "2026-01-03T03:04:05Z"},
                            LocalLeaderboard::Entry{12, "2026-01-02T03:04:05Z"}));
}

class DamagedLeaderboardTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedLeaderboardTest, ReadsAsEmptyAndIsReplacedAtTheNextScore) {
    plinkzar_test::TempFolder folder;
    const std::string path = folder.file("leaderboard.json");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the board opens it.
    std::ofstream(path) << GetParam();
    LocalLeaderboard board(path);
    board.submit("highscore", 7, "t");
    // A fresh board reads the file again, so this checks what was written and not what the first
    // board holds in memory.
    EXPECT_THAT(scores(LocalLeaderboard(path).entries("highscore")), ElementsAre(7));
}

// In order: JSON cut off in the middle, a root that is an array instead of an object, entries of
// the wrong type (a text as score and a bare number), and bytes that are not JSON at all.
INSTANTIATE_TEST_SUITE_P(Files, DamagedLeaderboardTest,
                         ::testing::Values("{\"highscore\": [{\"score\": 3", "[1, 2]",
                                           "{\"highscore\": [{\"score\": \"many\"}, 12]}",
                                           "\x01\x02garbage"));

TEST(AnalyticsLogTest, WritesOneJsonLinePerEvent) {
    plinkzar_test::TempFolder folder;
    // The clock is passed in, so the time in each line is the fixed text "T".
    AnalyticsLog log(folder.file("analytics.jsonl"), [] { return std::string("T"); });
    log.start("");
    log.logEvent("AD_STATS", "VIDEO_AD", "Watched", 0);
    // The label holds quotes and a real line break. Both have to be escaped in the file: getline()
    // below would otherwise cut the event in two and neither half would parse.
    log.logEvent("GAME_OVER", "SCORE", "say \"5-10\"\n", 3);
    std::stringstream lines(plinkzar_test::readFile(log.getPath()));
    std::vector<std::string> parsed;
    std::string line;
    while (std::getline(lines, line)) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        // ASSERT ends the test here, because the member lookups below need a document that parsed.
        ASSERT_FALSE(doc.HasParseError()) << line;
        parsed.push_back(std::string(doc["time"].GetString()) + "|" + doc["category"].GetString() +
                         "|" + doc["action"].GetString() + "|" + doc["label"].GetString() + "|" +
                         std::to_string(doc["value"].GetInt()));
    }
    EXPECT_THAT(parsed,
                ElementsAre("T|AD_STATS|VIDEO_AD|Watched|0", "T|GAME_OVER|SCORE|say \"5-10\"\n|3"));
}

TEST(AnalyticsLogTest, AnUnwritableFileIsReportedOnceAndEventsAreDropped) {
    plinkzar_test::TempFolder folder;
    // Nothing creates the folder above the file, so the log has no place to write to.
    AnalyticsLog log(folder.file("missing-folder/analytics.jsonl"));
    std::vector<std::string> logged;
    // The sink is global and captures a local vector by reference. It has to be taken out again
    // before the vector goes out of scope.
    engine::setLogSink([&](const std::string& l) { logged.push_back(l); });
    log.logEvent("A", "B", "C", 1);
    log.logEvent("A", "B", "C", 2);
    engine::setLogSink(nullptr);
    EXPECT_EQ(logged.size(), 1u);
}

// Turns each callback into one line of text, so that a single list shows the order, the arguments
// and the number of reports.
class Listener : public platform::GamesServiceListener {
public:
    std::vector<std::string> heard;
    void onConnectionStatusChanged(int status) override {
        heard.push_back("status " + std::to_string(status));
    }
    void onScoreSubmitted(const std::string& board, long score, bool accepted) override {
        heard.push_back("submitted " + board + " " + std::to_string(score) + " " +
                        (accepted ? "accepted" : "refused"));
    }
};

class LocalGamesServiceTest : public ::testing::Test {
protected:
    // The listener is registered on the class, not on service_, so it would outlive the test.
    // TearDown() clears it before listener_ is destroyed.
    void SetUp() override { GamesService::setListener(&listener_); }
    void TearDown() override { GamesService::setListener(nullptr); }

    plinkzar_test::TempFolder folder_;
    TimerQueue timers_;
    plinkzar_test::FakeLeaderboardPresenter presenter_;
    Listener listener_;
    // Declared last because its initialiser uses folder_, timers_ and presenter_. Members are
    // destroyed in reverse order, so the service also goes before the things it refers to.
    LocalGamesService service_{folder_.file("leaderboard.json"), timers_, &presenter_,
                               [] { return std::string("T"); }};
};

TEST_F(LocalGamesServiceTest, SignInReportsConnectedOnTheNextFrame) {
    service_.signIn();
    // signIn() only queues its result. Neither the listener nor isConnected() shows a change until
    // the timers advance, and an advance of 0 seconds is enough.
    EXPECT_THAT(listener_.heard, IsEmpty());
    EXPECT_FALSE(service_.isConnected());
    timers_.advance(0);
    EXPECT_TRUE(service_.isConnected());
    EXPECT_THAT(listener_.heard, ElementsAre("status 1000"));
}

TEST_F(LocalGamesServiceTest, ScoresCountAndLeaderboardsShowOnlyAfterSignIn) {
    // Sent before the sign-in, this 40 is dropped and not kept for later: the listener hears
    // nothing of it and the board shown at the end holds only the 60.
    service_.submitScore("highscore", 40);
    service_.showAllLeaderboards();
    EXPECT_THAT(presenter_.titles, IsEmpty());

    service_.signIn();
    timers_.advance(0);
    service_.submitScore("highscore", 60);
    timers_.advance(0);
    service_.showAllLeaderboards();
    EXPECT_THAT(listener_.heard, ElementsAre("status 1000", "submitted highscore 60 accepted"));
    EXPECT_THAT(presenter_.titles, ElementsAre("highscore"));
    EXPECT_THAT(presenter_.entries, ElementsAre(LocalLeaderboard::Entry{60, "T"}));
}

TEST_F(LocalGamesServiceTest, AnInjectedStatusIsTakenAsTheConnection) {
    // Status 1000 counts as connected and 2 does not. Unlike signIn(), an injected status reaches
    // the listener at once, with no advance of the timers.
    service_.injectConnectionStatus(1000);
    EXPECT_TRUE(service_.isConnected());
    service_.injectConnectionStatus(2);
    EXPECT_FALSE(service_.isConnected());
    EXPECT_THAT(listener_.heard, ElementsAre("status 1000", "status 2"));
}

} // namespace
