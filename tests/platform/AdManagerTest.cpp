// The ads facade's rules, with a recording host in place of the Java VM and
// the engine's audio player on its silent backend (which keeps the paused
// state of music and effects).
#include "support/RecordingAnalytics.h"
#include "support/RecordingHostBridge.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Trace.h"
#include "platform/AdManager.h"
#include "platform/Analytics.h"
#include "platform/NativeHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace plinkzar;

namespace {

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shares one event list with the host and analytics recorders, so a single ElementsAre checks the
// order across all three. The strings hold the plain enum numbers: "delegate 3 0" is type 3
// (CONTINUE) with state 0 (COMPLETED).
class RecordingDelegate : public AdManagerDelegate {
public:
    explicit RecordingDelegate(std::vector<std::string>& events) : events_(events) {}
    void ad_video_didchange_state(WATCH_VIDEO_TYPE type, WATCH_VIDEO_STATE state) override {
        events_.push_back("delegate " + std::to_string(type) + " " + std::to_string(state));
        // The report is recorded before the hook runs, so whatever the hook sets off lands after
        // it in the list. The hook is unset in most tests, and calling an empty std::function
        // would throw.
        if (onReport) {
            onReport(state);
        }
    }
    std::function<void(WATCH_VIDEO_STATE)> onReport;

private:
    std::vector<std::string>& events_;
};

// The recorders sit in process-wide slots and the audio engine is a singleton, so SetUp and
// TearDown both bring that shared state back to a known point. Each test gets a facade of its own
// from create().
class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_->events = &events_;
        // Both recorders are in place before the facade is made, so nothing it does can miss the
        // list.
        NativeHelper::setHostBridge(host_);
        Analytics::install(std::make_shared<plinkzar_test::RecordingAnalytics>(events_));
        ads_ = AdManager::create();
        ads_->setDelegate(&delegate_);
        // An earlier test may have left the music paused or effects playing.
        audio().resumeBackgroundMusic();
        audio().stopAllEffects();
        // The silent backend keeps effects of files that exist.
        effectFile_ = ::testing::TempDir() + "ad_manager_test_" + std::to_string(getpid()) + ".wav";
        // Four bytes are enough, since the file only has to exist. The process id in its name
        // keeps tests running in parallel processes from removing each other's file.
        std::ofstream(effectFile_) << "RIFF";
        effect_ = audio().playEffect(effectFile_, true);
    }
    void TearDown() override {
        audio().stopAllEffects();
        audio().resumeBackgroundMusic();
        std::remove(effectFile_.c_str());
        // The recorders write to events_, which dies with the fixture, so the process-wide slots
        // must let go of them here.
        Analytics::install(nullptr);
        NativeHelper::setHostBridge(nullptr);
    }

    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
    bool musicPaused() const { return audio().isBackgroundMusicPaused(); }
    bool effectPaused() const {
        // An effect the engine no longer knows also counts as not paused, so a false here does not
        // by itself prove that the effect is playing.
        auto state = audio().getEffectState(effect_);
        return state && state->paused;
    }
    /// The host's report, as its native method delivers it.
    static void hostReports(int state) { NativeHelper::heyzapVideoCompleted("heyzap", state); }
    /// Events other than the availability polls.
    std::vector<std::string> eventsWithoutPolls() const {
        std::vector<std::string> out;
        for (const std::string& e : events_) {
            // How often the facade asks for availability is not part of the rules under test, so
            // those entries are left out of the comparison.
            if (e != "host isHeyzapAvailable()") {
                out.push_back(e);
            }
        }
        return out;
    }

    // Declared before the recorders and the facade, so it is destroyed after them and their
    // references to it stay valid.
    std::vector<std::string> events_;
    // The test keeps its own handle to the bridge it installs, so it can change videoReady later.
    std::shared_ptr<plinkzar_test::RecordingHostBridge> host_ =
        std::make_shared<plinkzar_test::RecordingHostBridge>();
    RecordingDelegate delegate_{events_};
    std::shared_ptr<AdManager> ads_;
    std::string effectFile_;
    unsigned effect_ = 0;
};

TEST_F(AdManagerTest, FetchWithAVideoReadyReportsAvailableAtOnceWithTheStoredType) {
    ASSERT_TRUE(audio().isEffectPlaying(effect_));
    host_->videoReady = true;
    ads_->fetch_VideoAd(WATCH_VIDEO_TYPE_COINS);
    // The type is 0 (NONE), not the COINS passed in: with a video ready, the fetch reports the
    // type already stored and does not store its argument.
    EXPECT_THAT(eventsWithoutPolls(), ElementsAre("delegate 0 5"));
    EXPECT_EQ(ads_->getCurrentType(), WATCH_VIDEO_TYPE_NONE);
}

TEST_F(AdManagerTest, FetchWithoutAVideoStoresTheTypeAndAsksTheHostToLoadOne) {
    ads_->fetch_VideoAd(WATCH_VIDEO_TYPE_COINS);
    EXPECT_THAT(eventsWithoutPolls(), ElementsAre("host fetchHeyzapVideoAd()"));
    EXPECT_EQ(ads_->getCurrentType(), WATCH_VIDEO_TYPE_COINS);
}

TEST_F(AdManagerTest, AWatchedContinueVideoTellsTheDelegateThenLogsTheEvent) {
    host_->videoReady = true;
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_CONTINUE);
    hostReports(WATCH_VIDEO_STATE_COMPLETED);
    EXPECT_THAT(eventsWithoutPolls(),
                ElementsAre("host showHeyzapVideoAdWithCallBack()", "delegate 3 0",
                            "analytics AD_STATS/VIDEO_AD/Watched/0"));
}

// The expected pause is spelled out in each case rather than computed from videoReady in the test
// body.
struct ShowCase {
    bool videoReady;
    bool soundPaused;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << (c.videoReady ? "ready" : "none");
}

class AdManagerShowTest : public AdManagerTest, public ::testing::WithParamInterface<ShowCase> {};

// Readiness decides only the sound. The host call and the stored type are the same in both cases.
TEST_P(AdManagerShowTest, PausesTheSoundOnlyWhenAVideoIsReadyAndAsksTheHostEitherWay) {
    host_->videoReady = GetParam().videoReady;
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
    EXPECT_EQ(musicPaused(), GetParam().soundPaused);
    EXPECT_EQ(effectPaused(), GetParam().soundPaused);
    EXPECT_THAT(eventsWithoutPolls(), ElementsAre("host showHeyzapVideoAdWithCallBack()"));
    EXPECT_EQ(ads_->getCurrentType(), WATCH_VIDEO_TYPE_SHOP);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdManagerShowTest,
                         ::testing::Values(ShowCase{true, true}, ShowCase{false, false}),
                         [](const auto& info) {
                             return std::string(info.param.videoReady ? "ready" : "none");
                         });

// An empty optional means that party must hear nothing, which the exact list comparison enforces.
struct Report {
    int state;
    std::optional<std::string> delegateHears;
    std::optional<std::string> analytics;
    bool resumesSound;
};

void PrintTo(const Report& r, std::ostream* os) {
    *os << "state " << r.state;
}

class AdManagerReportTest : public AdManagerTest, public ::testing::WithParamInterface<Report> {};

// The show finds no video, so it pauses nothing: the sound is paused by
// hand, as something else might have, to see which reports resume it.
TEST_P(AdManagerReportTest, FollowsTheRulesOfItsCode) {
    const Report& r = GetParam();
    // Stores type 1 (COINS), which is why each expected delegate string below starts with
    // "delegate 1".
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_COINS);
    audio().pauseBackgroundMusic();
    audio().pauseAllEffects();
    // Drops the show's own host call, leaving just what the report causes.
    events_.clear();

    hostReports(r.state);

    std::vector<std::string> expected;
    if (r.delegateHears) {
        expected.push_back(*r.delegateHears);
    }
    if (r.analytics) {
        expected.push_back(*r.analytics);
    }
    EXPECT_EQ(eventsWithoutPolls(), expected);
    EXPECT_EQ(musicPaused(), !r.resumesSound);
    EXPECT_EQ(effectPaused(), !r.resumesSound);
}

// Codes 0, 1 and 2 resume the sound. Code 5 reaches the delegate but leaves the sound paused, and
// 3, 4, 6 and -1 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, AdManagerReportTest,
    ::testing::Values(Report{0, "delegate 1 0", "analytics AD_STATS/VIDEO_AD/Watched/0", true},
                      Report{1, "delegate 1 1", "analytics AD_STATS/VIDEO_AD/Cancelled/0", true},
                      Report{2, "delegate 1 2", std::nullopt, true},
                      Report{5, "delegate 1 5", std::nullopt, false},
                      Report{3, std::nullopt, std::nullopt, false},
                      Report{4, std::nullopt, std::nullopt, false},
                      Report{6, std::nullopt, std::nullopt, false},
                      Report{-1, std::nullopt, std::nullopt, false}),
    [](const auto& info) {
        int s = info.param.state;
        // A googletest name may not contain a minus sign, so -1 becomes "minus_1".
        return s < 0 ? std::string("minus_") + std::to_string(-s) : std::to_string(s);
    });

// Type 2 (SHOP) is still reported after its video completed, as "delegate 2 5". Only the second
// show turns it into 1 (COINS).
TEST_F(AdManagerTest, TheTypeOutlivesReportsUntilTheNextShow) {
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
    hostReports(WATCH_VIDEO_STATE_COMPLETED);
    hostReports(WATCH_VIDEO_STATE_AVAILABLE);
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_COINS);
    hostReports(WATCH_VIDEO_STATE_ENDED);
    EXPECT_THAT(eventsWithoutPolls(),
                ElementsAre("host showHeyzapVideoAdWithCallBack()", "delegate 2 0",
                            "analytics AD_STATS/VIDEO_AD/Watched/0", "delegate 2 5",
                            "host showHeyzapVideoAdWithCallBack()", "delegate 1 2"));
}

TEST_F(AdManagerTest, WithoutADelegateReportsStillResumeTheSoundAndLog) {
    ads_->setDelegate(nullptr);
    host_->videoReady = true;
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_COINS);
    // Without this check, the later one could pass because the sound had never been paused.
    ASSERT_TRUE(musicPaused());
    hostReports(WATCH_VIDEO_STATE_CANCELLED);
    EXPECT_FALSE(musicPaused());
    EXPECT_THAT(eventsWithoutPolls(), ElementsAre("host showHeyzapVideoAdWithCallBack()",
                                                  "analytics AD_STATS/VIDEO_AD/Cancelled/0"));
}

TEST_F(AdManagerTest, HostReportsReachAFreshFacadeBeforeAnyShow) {
    hostReports(WATCH_VIDEO_STATE_AVAILABLE);
    EXPECT_THAT(eventsWithoutPolls(), ElementsAre("delegate 0 5"));
}

// The nested show's host call comes before the Cancelled event, because the facade logs only after
// the delegate returns. The next report then carries the new type, 3 instead of 1.
TEST_F(AdManagerTest, ADelegateMayShowTheNextVideoFromInsideAReport) {
    delegate_.onReport = [this](WATCH_VIDEO_STATE state) {
        if (state == WATCH_VIDEO_STATE_CANCELLED) {
            ads_->show_VideoAd(WATCH_VIDEO_TYPE_CONTINUE);
        }
    };
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_COINS);
    hostReports(WATCH_VIDEO_STATE_CANCELLED);
    hostReports(WATCH_VIDEO_STATE_COMPLETED);
    EXPECT_THAT(eventsWithoutPolls(),
                ElementsAre("host showHeyzapVideoAdWithCallBack()", "delegate 1 1",
                            "host showHeyzapVideoAdWithCallBack()",
                            "analytics AD_STATS/VIDEO_AD/Cancelled/0", "delegate 3 0",
                            "analytics AD_STATS/VIDEO_AD/Watched/0"));
}

TEST_F(AdManagerTest, TheProcessFacadeIsOneInstanceThatHearsTheHost) {
    std::shared_ptr<AdManager> instance = AdManager::getInstance();
    EXPECT_EQ(instance, AdManager::getInstance());
    instance->setDelegate(&delegate_);
    // The facade from SetUp still has the same delegate, so the single line expected below also
    // shows that one report is not heard twice.
    hostReports(WATCH_VIDEO_STATE_AVAILABLE);
    // The shared instance outlives this test while delegate_ does not, so the pointer must be
    // cleared.
    instance->setDelegate(nullptr);
    EXPECT_THAT(eventsWithoutPolls(), ElementsAre("delegate 0 5"));
}

// The trace observer captures nothing and reaches the running test's list through this pointer.
std::vector<std::string>* g_trace = nullptr;

TEST_F(AdManagerTest, TheTraceShowsCallsReportsAndTheEventInOrder) {
    std::vector<std::string> names;
    g_trace = &names;
    engine::Trace::setObserver([](const std::string& line) {
        auto at = line.find("\"event\":\"");
        // The searched key is 9 characters long, so the name starts at at + 9. With the key at 11
        // and the name "share", the closing quote is at 25 and the length is 25 - 11 - 9 = 5.
        auto end = line.find('"', at + 9);
        g_trace->push_back(line.substr(at + 9, end - at - 9));
    });
    host_->videoReady = true;
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_CONTINUE);
    hostReports(WATCH_VIDEO_STATE_COMPLETED);
    // The observer goes first, since it dereferences g_trace on each line it gets.
    engine::Trace::setObserver(nullptr);
    g_trace = nullptr;
    // The two host calls are the availability question and the show, with the pause between them.
    // After the report the sound resumes before the video event, and analytics comes last.
    EXPECT_THAT(names, ElementsAre("host_call", "ad_sound", "host_call", "host_report", "ad_sound",
                                   "ad_video", "analytics"));
}

} // namespace
