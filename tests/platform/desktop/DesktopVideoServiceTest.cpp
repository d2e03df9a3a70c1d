// The desktop video service reports as a real video service would: 5 once
// a fetched video has loaded, then exactly one outcome per show, each on a
// later frame than the call or press that caused it.
#include "FakePresenters.h"

#include "platform/desktop/DesktopVideoService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using platform::desktop::DesktopVideoService;
using platform::desktop::TimerQueue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests the video service alone, with a hand-driven TimerQueue for time and a fake presenter for
// the screen. Presenter actions and service reports land in one list, so their relative order is
// checked as well. A test calls the service or one of the presenter's callbacks, advances the
// timers by frames, and compares the list. The fixture's video loads in one second and plays for
// five.
constexpr float kFrame = 1.0f / 60;

class DesktopVideoServiceTest : public ::testing::Test {
protected:
    // Hands the presenter the list that the service's report callback also writes to.
    DesktopVideoServiceTest() { presenter_.events = &events_; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            timers_.advance(kFrame);
        }
    }
    /// Fetches and waits until the video has loaded.
    void loadVideo() {
        video_.fetch();
        // One frame more than the one-second load, which leaves room for rounding in the summed
        // frame times.
        frames(61);
        // Drops the "report 5" from loading, so a test sees only what happens afterwards.
        events_.clear();
    }

    std::vector<std::string> events_;
    TimerQueue timers_;
    plinkzar_test::FakeVideoPresenter presenter_;
    // Declared after the timers and the presenter it is given, so it is built after them and
    // destroyed before them.
    DesktopVideoService video_{
        DesktopVideoService::Options{true, 1.0f, 5.0f}, timers_, &presenter_,
        [this](int state) { events_.push_back("report " + std::to_string(state)); }};
};

TEST_F(DesktopVideoServiceTest, AFetchedVideoIsReportedAvailableOnceItHasLoaded) {
    video_.fetch();
    // The second call neither restarts the loading nor adds a report: a single "report 5" arrives
    // after 61 frames in all.
    video_.fetch(); // already loading
    frames(59);
    EXPECT_FALSE(video_.isAvailable());
    EXPECT_THAT(events_, IsEmpty());
    frames(2);
    EXPECT_TRUE(video_.isAvailable());
    EXPECT_THAT(events_, ElementsAre("report 5"));
}

TEST_F(DesktopVideoServiceTest, AFetchWithAVideoReadyReportsItAgainNextFrame) {
    loadVideo();
    // With a video ready there is nothing to load, yet the answer still waits for the next frame
    // instead of arriving inside fetch.
    video_.fetch();
    EXPECT_THAT(events_, IsEmpty());
    frames(1);
    EXPECT_THAT(events_, ElementsAre("report 5"));
}

TEST_F(DesktopVideoServiceTest, AVideoWatchedToTheEndLeavesTheScreenThenReportsCompleted) {
    loadVideo();
    video_.show();
    EXPECT_TRUE(presenter_.shown);
    EXPECT_FLOAT_EQ(presenter_.seconds, 5.0f);
    EXPECT_FALSE(video_.isAvailable()) << "a shown video is used up";
    frames(299);
    EXPECT_THAT(events_, ElementsAre("presented"));
    frames(2);
    // The video leaves the screen before the outcome is reported, so whoever reacts to the report
    // finds the screen free.
    EXPECT_THAT(events_, ElementsAre("presented", "dismissed", "report 0"));
    frames(600);
    EXPECT_THAT(events_, ElementsAre("presented", "dismissed", "report 0"));
}

TEST_F(DesktopVideoServiceTest, ClosingTheVideoReportsCancelledOnTheNextFrame) {
    loadVideo();
    video_.show();
    frames(30);
    // Stands for a press on the close button. Even the dismissal waits for the next frame, so the
    // presenter isn't taken down from within its own callback.
    presenter_.onClose();
    EXPECT_THAT(events_, ElementsAre("presented"));
    frames(1);
    EXPECT_THAT(events_, ElementsAre("presented", "dismissed", "report 1"));
    // Runs well past the five-second mark, where the normal end would have come.
    frames(600);
    EXPECT_EQ(events_.size(), 3u) << "no second outcome after the close";
}

TEST_F(DesktopVideoServiceTest, AVideoTakenAwayReportsEnded) {
    loadVideo();
    video_.show();
    presenter_.onInterrupted();
    frames(1);
    EXPECT_THAT(events_, ElementsAre("presented", "dismissed", "report 2"));
}

// load says whether a video is fetched first, and canShow is what the presenter will answer. Each
// case has one of the two missing.
struct NoVideo {
    const char* what;
    bool load;
    bool canShow;
};
// Test output names the case (the default prints its bytes, an address included).
void PrintTo(const NoVideo& c, std::ostream* os) {
    *os << c.what;
}

class DesktopVideoServiceNoVideoTest : public DesktopVideoServiceTest,
                                       public ::testing::WithParamInterface<NoVideo> {};

TEST_P(DesktopVideoServiceNoVideoTest, AShowThatCannotPlayReportsEndedNextFrame) {
    if (GetParam().load) {
        loadVideo();
    }
    presenter_.canShow = GetParam().canShow;
    video_.show();
    // Neither an immediate report nor "presented" may appear: a refused show leaves the screen
    // alone and answers a frame later.
    EXPECT_THAT(events_, IsEmpty());
    frames(1);
    EXPECT_THAT(events_, ElementsAre("report 2"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopVideoServiceNoVideoTest,
                         ::testing::Values(NoVideo{"none_loaded", false, true},
                                           NoVideo{"nothing_to_show_on", true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DesktopVideoServiceTest, WithoutFillNothingEverLoads) {
    // A second service on the same timers, with its first option off so that a fetch finds no
    // video. The fixture's own service is left idle and adds nothing to the list.
    DesktopVideoService empty{DesktopVideoService::Options{false, 1.0f, 5.0f}, timers_, &presenter_,
                              [this](int state) { events_.push_back(std::to_string(state)); }};
    empty.fetch();
    frames(600);
    EXPECT_FALSE(empty.isAvailable());
    EXPECT_THAT(events_, IsEmpty());
}

TEST_F(DesktopVideoServiceTest, InjectedReportsKeepTheServiceInStep) {
    video_.noteInjectedReport(5);
    EXPECT_TRUE(video_.isAvailable());
    video_.show();
    // An outcome from outside ends the show at once: the presenter is dismissed, and the service
    // adds no report because the outcome has already been delivered.
    video_.noteInjectedReport(0);
    EXPECT_FALSE(video_.isShowing());
    EXPECT_FALSE(presenter_.shown);
    // An unknown state changes nothing, and the ten seconds that follow show that the end timer of
    // the finished show is gone too.
    video_.noteInjectedReport(7);
    frames(600);
    EXPECT_THAT(events_, ElementsAre("presented", "dismissed")) << "no report of its own";
}

} // namespace
