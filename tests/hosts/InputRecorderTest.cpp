/*
 * Checks that a recorded run can be replayed exactly. Points are turned into fractions of the
 * frame and back over several frame sizes, then a short run is recorded to a file and parsed again
 * with the script parser, so writer and reader are held to the same format. A path that cannot be
 * opened must give an error that names it.
 */
#include "InputRecorder.h"

#include "engine/input/EventDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <charconv>
#include <cmath>
#include <random>

using desktop::InputRecorder;
using desktop::InputScript;

namespace {

// Text that does not parse leaves the -1 in place, which the caller's check for a fraction of at
// least 0 then catches.
double readBack(const std::string& text) {
    double f = -1;
    std::from_chars(text.data(), text.data() + text.size(), f);
    return f;
}

// A touch written as a fraction of the frame lands, replayed, on the very
// same point: checked over whole pixels, mouse-like points and arbitrary
// floats of frames of several sizes.
TEST(InputRecorder, FractionsGiveBackTheRecordedPointExactly) {
    // The fixed seed gives the same points on each run, so a failure can be repeated.
    std::mt19937 random(7);
    int inexact = 0;
    for (int size : {16, 270, 480, 540, 960, 1080, 1920, 2560, 8192}) {
        std::uniform_real_distribution<float> any(0.0f, static_cast<float>(size));
        for (int i = 0; i < 4000; ++i) {
            // Even rounds take whole pixels, odd ones arbitrary floats.
            const float value = i % 2 == 0 ? std::floor(any(random)) : any(random);
            const std::string text = InputRecorder::exactFraction(value, size);
            const double fraction = readBack(text);
            ASSERT_GE(fraction, 0.0) << text;
            ASSERT_LE(fraction, 1.0) << text;
            // The product is taken in double and narrowed to float once, and must then equal the
            // recorded value bit for bit; a tolerance would hide a drift.
            inexact += static_cast<float>(fraction * size) != value;
        }
    }
    EXPECT_EQ(inexact, 0);
}

TEST(InputRecorder, WritesARunThatParsesBackAsItWasMade) {
    plinkzar_test::TempFolder folder;
    const std::string path = folder / "run.input";
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path, 42, 360, 640, true, error)) << error;
    using Kind = engine::DispatchedInput::Kind;
    // Commands carry the frame set last, so setFrame comes before the events of that frame.
    recorder.setFrame(3);
    recorder.observe({Kind::TouchBegan, 0, engine::Vec2(123.25f, 17.0f), 0});
    recorder.observe({Kind::TouchEnded, 0, engine::Vec2(123.25f, 17.0f), 0});
    recorder.setFrame(9);
    recorder.observe({Kind::KeyPressed, 0, {}, engine::EventListenerKeyboard::kKeyP});
    recorder.observe({Kind::KeyReleased, 0, {}, engine::EventListenerKeyboard::kKeyP});
    recorder.observe({Kind::KeyReleased, 0, {}, engine::EventListenerKeyboard::kKeyBack});
    desktop::InputCommand focus;
    focus.verb = desktop::InputCommand::Verb::FocusLost;
    recorder.record(focus);
    desktop::InputCommand report;
    report.verb = desktop::InputCommand::Verb::Host;
    report.words = {"video", "0"};
    recorder.record(report);
    recorder.finish(12);

    const std::string text = folder.read("run.input");
    // The back key's release is written as the verb back, while P keeps its press and release
    // lines. The lines stand in the order of the calls.
    EXPECT_THAT(text, ::testing::HasSubstr("\n9 press p\n9 release p\n9 back\n9 focus_lost\n"
                                           "9 host video 0\nframes 12\n"));
    InputScript script;
    ASSERT_TRUE(desktop::parseInputScript(text, script, error)) << error;
    EXPECT_EQ(script.seed, 42u);
    EXPECT_EQ(script.size, std::make_pair(360, 640));
    EXPECT_EQ(script.frames, 12);
    EXPECT_TRUE(script.dev);
    ASSERT_TRUE(script.at(3));
    // The script holds fractions, so x is scaled by the width 360 and y by the height 640 to get
    // the point back.
    EXPECT_EQ(static_cast<float>(script.at(3)->at(0).x * 360), 123.25f);
    EXPECT_EQ(static_cast<float>(script.at(3)->at(0).y * 640), 17.0f);
    EXPECT_EQ(script.at(9)->size(), 5u);
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsSaid) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open("/proc/no/such/run.input", 1, 540, 960, false, error));
    EXPECT_THAT(error, ::testing::HasSubstr("cannot write the recording /proc/no/such/run.input"));
}

} // namespace
