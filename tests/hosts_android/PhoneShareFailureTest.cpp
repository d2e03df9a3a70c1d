// Shares whose sheet is never shown, on a phone's activity (see PhoneRun.h):
// the activity reports each share finished all the same, so the game gets
// its input back. First the picture is gone by the time the activity looks
// for it, then showing the sheet throws. Each share's end is what lets the
// next tap work: the second share, then play.
#include "PhoneRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using plinkzar_test::PhoneRun;

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr int kFrames = 400;

PhoneRun& theRun() {
    static PhoneRun run;
    return run;
}

class PhoneShareFailureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PhoneRun::Setup setup;
        setup.input = PLINKZAR_SHARE_FAILURES_INPUT;
        setup.frames = kFrames;
        setup.sheets = {"lost", "refused"};
        PhoneRun::play(theRun(), setup);
    }

    const PhoneRun& run() const { return theRun(); }
};

TEST_F(PhoneShareFailureTest, TheHostSawNoSheetAndDidNotCrash) {
    EXPECT_EQ(run().status, 0) << "SDL_main's status";
    EXPECT_THAT(run().seen, ElementsAre("lost\t" + run().data->file("snapshot.png"), "refused"));
    EXPECT_THAT(run().seen, Not(Contains(StartsWith("crash"))));
}

// Both shares: input off, the share handed to the host, the host's report
// that it ended (not sent), input on again; the round starts after both.
TEST_F(PhoneShareFailureTest, EachShareEndsWithItsReportAndInputOnAgain) {
    long from = 0;
    for (int share = 0; share < 2; ++share) {
        SCOPED_TRACE("share " + std::to_string(share + 1));
        const long off = run().firstLine({"\"event\":\"input\"", "\"enabled\":false"}, from);
        ASSERT_GE(off, 0);
        const long handed = run().firstLine({"\"event\":\"share\""}, off);
        ASSERT_GT(handed, off);
        const long report =
            run().firstLine({"\"host_report\"", "onShareDidFinish", "[false]"}, handed);
        ASSERT_GT(report, handed);
        const long on = run().firstLine({"\"event\":\"input\"", "\"enabled\":true"}, off);
        ASSERT_GT(on, report);
        EXPECT_THAT(run().eventsBetween("button", off, on), IsEmpty());
        from = on;
    }
    EXPECT_THAT(run().eventsBetween("input", from, static_cast<long>(run().trace.size())),
                IsEmpty())
        << "no share left input off";
    EXPECT_GT(run().firstLine({"\"event\":\"game_start\""}), from)
        << "play, tapped after the second share, started the round";
}

} // namespace
