// The desktop platform installed headless behind the real bridge, the ads
// facade and the games service, with the engine's director running frames:
// the flows a player goes through on a computer, and the host reports a
// script can inject.
#include "TempFolder.h"
#include "TraceRecorder.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/AdManager.h"
#include "platform/GamesService.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/HostReports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using namespace platform;
using platform::desktop::DesktopPlatform;
using platform::desktop::handleHostReport;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives the installed desktop platform through the game's own entry points and checks what comes
// back. Calls go in through AdManager, GamesService, PlatformManager or handleHostReport, and the
// answers arrive at one Delegate that lists them as text. Time passes only when a test runs frames
// on the director, so a report due on a later frame needs a call to frames before it can be seen.
// The director, the audio engine and the platform are shared by the whole process, which is why
// the fixture resets them around each test. Other tests follow the log, the analytics file or the
// trace.
constexpr float kFrame = 1.0f / 60;

// Takes the video and the games callbacks into one list, so a test can check their order against
// each other. An entry holds the plain numbers: "video 3 0" is type 3 (continue) with state 0
// (completed).
class Delegate : public AdManagerDelegate, public GamesServiceListener {
public:
    std::vector<std::string> heard;
    void ad_video_didchange_state(WATCH_VIDEO_TYPE type, WATCH_VIDEO_STATE state) override {
        heard.push_back("video " + std::to_string(type) + " " + std::to_string(state));
    }
    void onConnectionStatusChanged(int status) override {
        heard.push_back("status " + std::to_string(status));
    }
};

class DesktopPlatformTest : public ::testing::Test {
protected:
    // The scene is running before the platform is installed, because the video and leaderboard
    // covers are attached to it. The frame of length zero gets the director going without using up
    // any time.
    void SetUp() override {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
        director.mainLoop(0);
        DesktopPlatform::Options options;
        options.writablePath = folder_.dir();
        // Videos can be had, take one second to load and play for five; the frame counts in the
        // tests rest on these numbers.
        options.video = {true, 1.0f, 5.0f};
        desktop_ = &DesktopPlatform::install(options);
        ads_ = AdManager::create();
        ads_->setDelegate(&delegate_);
        GamesService::setListener(&delegate_);
        // The pause state lives in the shared audio engine, so each test starts with the music
        // resumed whatever ran before it.
        engine::AudioEngine::getInstance().resumeBackgroundMusic();
    }
    // The listener is cleared first because it points at delegate_, a member that dies with the
    // fixture while the games service lives on.
    void TearDown() override {
        GamesService::setListener(nullptr);
        DesktopPlatform::uninstall();
        engine::Director::getInstance().reset();
        engine::AudioEngine::getInstance().resumeBackgroundMusic();
    }

    // Sixty frames make one second of game time, with no real waiting.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop(kFrame);
        }
    }
    // Press and release use the same touch id and have no frame between them, so whatever the tap
    // causes later shows after the next call to frames.
    void tap(engine::Vec2 at) {
        engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
        input.dispatchTouchBegan(0, at);
        input.dispatchTouchEnded(0, at);
    }
    static bool musicPaused() {
        return engine::AudioEngine::getInstance().isBackgroundMusicPaused();
    }
    // Returns the whole file as text, or an empty string if it can't be opened.
    std::string analyticsFile() const {
        std::ifstream in(folder_.file(DesktopPlatform::kAnalyticsFile));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    plinkzar_test::TempFolder folder_{"plinkzar-desktop"};
    engine::Scene* scene_ = nullptr;
    DesktopPlatform* desktop_ = nullptr;
    std::shared_ptr<AdManager> ads_;
    Delegate delegate_;
};

TEST_F(DesktopPlatformTest, AContinueVideoLoadsPlaysOverTheGameAndPaysAfterItsEnd) {
    ads_->fetch_VideoAd(WATCH_VIDEO_TYPE_COINS);
    EXPECT_FALSE(ads_->is_available_VideoAd());
    // 61 frames are about 1.02 seconds, just past the one-second load. The extra frame absorbs the
    // rounding of adding 1/60 sixty times.
    frames(61);
    EXPECT_THAT(delegate_.heard, ElementsAre("video 1 5"));
    ASSERT_TRUE(ads_->is_available_VideoAd());

    // The video was fetched for coins but is shown for a continue. The outcome below carries type
    // 3, so the type comes from the show and not from the fetch.
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_CONTINUE);
    ASSERT_TRUE(desktop_->getVideoStandIn().isShown());
    EXPECT_EQ(desktop_->getVideoStandIn().getCover()->getParent(), scene_);
    EXPECT_TRUE(musicPaused());
    // 299 frames are about 4.98 seconds, still inside the five-second video. The two after that
    // pass its end, and only then may the reward be reported.
    frames(299);
    EXPECT_THAT(delegate_.heard, ElementsAre("video 1 5"));
    frames(2);
    EXPECT_FALSE(desktop_->getVideoStandIn().isShown());
    EXPECT_FALSE(musicPaused());
    EXPECT_THAT(delegate_.heard, ElementsAre("video 1 5", "video 3 0"));
    EXPECT_THAT(analyticsFile(), HasSubstr("\"category\":\"AD_STATS\",\"action\":\"VIDEO_AD\","
                                           "\"label\":\"Watched\",\"value\":0}"));
    EXPECT_FALSE(ads_->is_available_VideoAd()) << "the next video needs a fetch";
}

TEST_F(DesktopPlatformTest, TheCloseButtonCancelsTheVideoAndTouchesNeverReachTheGame) {
    std::vector<std::string> gameTouches;
    // This listener would claim any touch that reached it. It hangs on the scene that carries the
    // cover, so an empty list at the end shows that the cover took both taps.
    auto* game = engine::EventListenerTouchOneByOne::create();
    game->onTouchBegan = [&](engine::Touch*) {
        gameTouches.push_back("began");
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        game, scene_);

    // Makes a video ready without the loading time. The service is told directly and the delegate
    // hears nothing, so the list checked below holds just the outcome.
    desktop_->getVideo().noteInjectedReport(WATCH_VIDEO_STATE_AVAILABLE);
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
    frames(30);
    tap({10, 10}); // on the cover, away from the button
    frames(1);
    EXPECT_TRUE(desktop_->getVideoStandIn().isShown());
    tap(desktop_->getVideoStandIn().getCloseButtonCentre());
    frames(1);
    EXPECT_FALSE(desktop_->getVideoStandIn().isShown());
    EXPECT_THAT(delegate_.heard, ElementsAre("video 2 1"));
    EXPECT_THAT(gameTouches, IsEmpty());
    EXPECT_THAT(analyticsFile(), HasSubstr("\"label\":\"Cancelled\""));
}

TEST_F(DesktopPlatformTest, KeysGoToTheVideoAndTheBackKeyClosesIt) {
    std::vector<int> gameKeys;
    auto* game = engine::EventListenerKeyboard::create();
    game->onKeyReleased = [&](int key) { gameKeys.push_back(key); };
    auto& input = engine::Director::getInstance().getEventDispatcher();
    input.addEventListenerWithSceneGraphPriority(game, scene_);

    desktop_->getVideo().noteInjectedReport(WATCH_VIDEO_STATE_AVAILABLE);
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_CONTINUE);
    frames(30);
    input.dispatchKeyReleased(42); // another key: the cover's, and nothing happens
    frames(1);
    EXPECT_TRUE(desktop_->getVideoStandIn().isShown());
    input.dispatchKeyReleased(engine::EventListenerKeyboard::kKeyBack);
    frames(1);
    EXPECT_FALSE(desktop_->getVideoStandIn().isShown());
    EXPECT_THAT(delegate_.heard, ElementsAre("video 3 1"));
    EXPECT_THAT(gameKeys, IsEmpty());
    // No frame is run after this key: the game's listener gets it during the dispatch itself.
    input.dispatchKeyReleased(engine::EventListenerKeyboard::kKeyBack);
    EXPECT_THAT(gameKeys, ElementsAre(engine::EventListenerKeyboard::kKeyBack))
        << "with the video gone the game has its keys again";
}

TEST_F(DesktopPlatformTest, AVideoWhoseSceneIsReplacedReportsEnded) {
    desktop_->getVideo().noteInjectedReport(WATCH_VIDEO_STATE_AVAILABLE);
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_COINS);
    // The cover belongs to the scene being replaced, so the video loses its place on screen
    // without a close or an end. Several frames are run because both the scene change and the
    // report take place in later frames.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    frames(3);
    EXPECT_FALSE(desktop_->getVideoStandIn().isShown());
    EXPECT_THAT(delegate_.heard, ElementsAre("video 1 2"));
    EXPECT_FALSE(musicPaused());
}

// Nothing was fetched, so the show has nothing to play. The caller still gets an outcome, state 2
// on the next frame, and the music keeps going because no video covers the game.
TEST_F(DesktopPlatformTest, AShowWithoutAVideoReportsEndedAndPausesNothing) {
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_COINS);
    EXPECT_FALSE(musicPaused());
    EXPECT_FALSE(desktop_->getVideoStandIn().isShown());
    frames(1);
    EXPECT_THAT(delegate_.heard, ElementsAre("video 1 2"));
}

TEST_F(DesktopPlatformTest, AHeadlessShareIsOnlyTracedAndReportsItsEndOnTheNextFrame) {
    TraceRecorder trace;
    std::vector<bool> finished;
    PlatformManager::setShareDidFinishCallBack([&](bool ok) { finished.push_back(ok); });
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& l) { logged.push_back(l); });
    PlatformManager::share(folder_.file("snapshot.png"), "I've just scored 12!");
    // The sink holds a reference to the local vector, so it is removed before the vector goes
    // away. The log line checked below must therefore be written during the share call itself.
    engine::setLogSink(nullptr);
    EXPECT_FALSE(desktop_->getShareStandIn().isShown());
    // The callback must not run inside share: the caller gets control back first and hears the
    // result on the following frame.
    EXPECT_THAT(finished, IsEmpty());
    frames(1);
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_THAT(logged, ::testing::Contains(HasSubstr(folder_.file("snapshot.png"))));
    EXPECT_THAT(TraceRecorder::events("share"),
                ElementsAre(HasSubstr("\"path\":\"" + folder_.file("snapshot.png") +
                                      "\",\"text\":\"I've just scored 12!\"")));
    EXPECT_THAT(TraceRecorder::events("host_call"),
                ElementsAre(HasSubstr("showShareImageWithText")));
    EXPECT_THAT(TraceRecorder::events("scene"), IsEmpty()) << "nothing shown headless";
}

TEST_F(DesktopPlatformTest, SocialPagesAreOnlyLoggedWhenHeadless) {
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& l) { logged.push_back(l); });
    PlatformManager::open_facebook();
    PlatformManager::open_twitter();
    engine::setLogSink(nullptr);
    // ElementsAre also fixes the number of lines, so one log line per page is expected, in the
    // order of the calls.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("https://www.facebook.com/"),
                                    HasSubstr("https://twitter.com/")));
}

TEST_F(DesktopPlatformTest, TheLeaderboardShowsTheBestScoresAfterSignInAndClosesOnATap) {
    GamesService::signIn();
    // Signing in is answered on a later frame, so one frame passes before the score is sent and
    // the leaderboard is opened.
    frames(1);
    GamesService::submitScore("highscore", 321);
    GamesService::showAllLeaderboards();
    ASSERT_TRUE(desktop_->getLeaderboardOverlay().isShown());
    EXPECT_EQ(desktop_->getLeaderboardOverlay().getCover()->getParent(), scene_);
    tap({100, 100});
    frames(1);
    EXPECT_FALSE(desktop_->getLeaderboardOverlay().isShown());
    // Status 1000 is the sign-in's answer. Opening and closing the leaderboard adds no report.
    EXPECT_THAT(delegate_.heard, ElementsAre("status 1000"));
}

// One report as a script gives it, split into words, with the expected return value of
// handleHostReport and the entries the delegate should hear.
struct Injected {
    const char* what;
    std::vector<std::string> words;
    bool handled;
    std::vector<std::string> heard;
};

void PrintTo(const Injected& c, std::ostream* os) {
    *os << c.what;
}

// The desktop fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HostReportTest : public DesktopPlatformTest,
                       public ::testing::WithParamInterface<Injected> {};

// No frame runs here, so an accepted report has to be delivered before handleHostReport returns.
// Share results come through their own callback and are added to the delegate's list, so one
// comparison covers every kind of report.
TEST_P(HostReportTest, IsDeliveredAsTheHostWouldOrRefused) {
    std::vector<bool> shares;
    PlatformManager::setShareDidFinishCallBack([&](bool ok) { shares.push_back(ok); });
    const Injected& c = GetParam();
    EXPECT_EQ(handleHostReport(c.words), c.handled);
    for (bool ok : shares) {
        delegate_.heard.push_back(ok ? "share true" : "share false");
    }
    EXPECT_EQ(delegate_.heard, c.heard);
}

// A state that is a whole number but unknown, such as 7 or -1, counts as handled and reaches
// nobody, while text that isn't wholly a number, such as "5x", is refused. The video type is 0 in
// these cases because nothing was fetched or shown before. A share report without a flag means
// success.
INSTANTIATE_TEST_SUITE_P(
    Reports, HostReportTest,
    ::testing::Values(Injected{"available", {"video", "5"}, true, {"video 0 5"}},
                      Injected{"completed_with_tag", {"video", "0", "heyzap"}, true, {"video 0 0"}},
                      Injected{"completed_by_name", {"video", "completed"}, true, {"video 0 0"}},
                      Injected{"cancelled_by_name", {"video", "cancelled"}, true, {"video 0 1"}},
                      Injected{"ended_by_name", {"video", "ended"}, true, {"video 0 2"}},
                      Injected{"available_by_name", {"video", "available"}, true, {"video 0 5"}},
                      Injected{"unknown_state", {"video", "7"}, true, {}},
                      Injected{"negative_state", {"video", "-1"}, true, {}},
                      Injected{"state_not_a_number", {"video", "done"}, false, {}},
                      Injected{"state_with_junk", {"video", "5x"}, false, {}},
                      Injected{"no_state", {"video"}, false, {}},
                      Injected{"too_many_words", {"video", "1", "a", "b"}, false, {}},
                      Injected{"share_finished", {"share_finished"}, true, {"share true"}},
                      Injected{"share_failed", {"share_finished", "0"}, true, {"share false"}},
                      Injected{"share_flag_not_a_number", {"share_finished", "yes"}, false, {}},
                      Injected{"games_connected", {"games_status", "1000"}, true, {"status 1000"}},
                      Injected{"games_status_missing", {"games_status"}, false, {}},
                      Injected{"unknown_report", {"notification", "1"}, false, {}},
                      Injected{"empty", {}, false, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DesktopPlatformTest, AnInjectedAvailabilityMakesTheNextShowPlay) {
    EXPECT_TRUE(handleHostReport({"video", "5"}));
    EXPECT_TRUE(ads_->is_available_VideoAd());
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_CONTINUE);
    EXPECT_TRUE(desktop_->getVideoStandIn().isShown());
    // The injected outcome takes the running video off the screen within the call, without waiting
    // for a frame.
    EXPECT_TRUE(handleHostReport({"video", "0"}));
    EXPECT_FALSE(desktop_->getVideoStandIn().isShown());
    // Ten seconds is twice the length of the video, so an end timer left running would have added
    // a second outcome by now.
    frames(600);
    EXPECT_THAT(delegate_.heard, ElementsAre("video 0 5", "video 3 0"))
        << "the stand-in made no report of its own";
}

// The observer lambda below captures nothing, so it reaches the test's vector through this
// pointer. It is null except while that test is recording.
std::vector<std::string>* g_events = nullptr;

// The run of a scripted headless game: the launch fetches, the script makes
// the video available, the continue button shows it, the script reports it
// watched. The trace holds the facade's host calls, the reports, the
// delegate calls and the analytics event in that order.
TEST_F(DesktopPlatformTest, TheTraceOfAScriptedContinueVideo) {
    std::vector<std::string> events;
    g_events = &events;
    engine::Trace::setObserver([](const std::string& line) {
        // Cuts one value out of a JSON trace line. A quoted value keeps its quotes, while a number
        // runs up to the next comma or closing brace: from "type":3, it returns 3. A missing field
        // gives an empty string.
        auto field = [&line](const char* name) {
            std::string key = std::string("\"") + name + "\":";
            auto at = line.find(key);
            if (at == std::string::npos) {
                return std::string();
            }
            at += key.size();
            auto end = line[at] == '"' ? line.find('"', at + 1) + 1 : line.find_first_of(",}", at);
            return line.substr(at, end - at);
        };
        std::string e = field("event");
        // The fields are taken in this fixed order, whatever their order in the line, and absent
        // ones are left out. Fields not listed here, such as the analytics value, play no part in
        // the comparison.
        for (const char* f : {"method", "type", "state", "action", "label", "name", "shown"}) {
            std::string v = field(f);
            if (!v.empty()) {
                e += std::string(" ") + f + "=" + v;
            }
        }
        g_events->push_back(e);
    });
    ads_->fetch_VideoAd(WATCH_VIDEO_TYPE_COINS);
    // The test runs no frames, so the fetch's own loading timer can't fire and the injected report
    // alone makes the video available.
    handleHostReport({"video", "5"});
    ads_->show_VideoAd(WATCH_VIDEO_TYPE_CONTINUE);
    handleHostReport({"video", "0"});
    // The observer goes before the pointer is cleared, since an event traced in between would
    // write through null.
    engine::Trace::setObserver(nullptr);
    g_events = nullptr;

    // The first delegate call has type 1 from the fetch and the second type 3 from the show. The
    // music stops before the host is asked to show, and on the way back the cover goes and the
    // music resumes before the delegate hears the outcome.
    EXPECT_THAT(events, ElementsAre("\"host_call\" method=\"isHeyzapAvailable\"",
                                    "\"host_call\" method=\"fetchHeyzapVideoAd\"",
                                    "\"host_report\" method=\"heyzapVideoCompleted\"",
                                    "\"ad_video\" type=1 state=5",
                                    "\"host_call\" method=\"isHeyzapAvailable\"",
                                    "\"ad_sound\" action=\"pause\"",
                                    "\"host_call\" method=\"showHeyzapVideoAdWithCallBack\"",
                                    "\"scene\" name=\"video_standin\" shown=true",
                                    "\"scene\" name=\"video_standin\" shown=false",
                                    "\"host_report\" method=\"heyzapVideoCompleted\"",
                                    "\"ad_sound\" action=\"resume\"", "\"ad_video\" type=3 state=0",
                                    "\"analytics\" action=\"VIDEO_AD\" label=\"Watched\""));
}

} // namespace
