/*
 * Pins down the text format of input scripts: which lines parse, what commands they become, and
 * what message a refused line gives. Parsed commands are looked up by frame, and one line may
 * yield two commands, in one frame for a key or across two for a tap. The lines that describe the
 * run (seed, size, dev, frames) fill separate fields, and the run's length, from the caller or the
 * script, limits the frames that commands may use.
 */
#include "InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using desktop::InputCommand;
using ::testing::HasSubstr;

TEST(InputScript, ParsesVerbsCommentsAndTapsAcrossTwoFrames) {
    desktop::InputScript s;
    std::string error;
    // One script covers the verbs, a comment on its own line and one after a command, an empty
    // line, and host reports with and without their optional words.
    ASSERT_TRUE(desktop::parseInputScript("# a comment\n"
                                          "5 tap 0.5 0.25   # fire\n"
                                          "\n"
                                          "7 down 0.1 0.2\n"
                                          "8 move 0.2 0.2\n"
                                          "9 up 0.2 0.2\n"
                                          "10 back\n"
                                          "11 background\n"
                                          "12 foreground\n"
                                          "13 host video 5\n"
                                          "14 host video 0 a-tag\n"
                                          "15 host share_finished\n"
                                          "16 host share_finished 0\n"
                                          "17 host games_status -2\n"
                                          "18 overlay menu\n"
                                          "19 key space\n"
                                          "20 press p\n"
                                          "21 release 77\n"
                                          "22 focus_lost\n",
                                          s, error))
        << error;
    // at() gives null for a frame without commands, so both frames are checked before they are
    // dereferenced. Frame 6 has no line of its own: it exists because the tap at 5 lifts there.
    ASSERT_TRUE(s.at(5) && s.at(6));
    EXPECT_EQ(s.at(5)->at(0).verb, InputCommand::Verb::Down);
    EXPECT_EQ(s.at(6)->at(0).verb, InputCommand::Verb::Up);
    // The lift carries the tap's own position.
    EXPECT_FLOAT_EQ(s.at(6)->at(0).y, 0.25f);
    EXPECT_EQ(s.at(10)->at(0).verb, InputCommand::Verb::Back);
    EXPECT_EQ(s.at(13)->at(0).verb, InputCommand::Verb::Host);
    // The words are what follows the verb, kept as text: neither the frame nor host itself is
    // among them, and numbers stay unconverted.
    EXPECT_EQ(s.at(13)->at(0).words, (std::vector<std::string>{"video", "5"}));
    EXPECT_EQ(s.at(17)->at(0).words, (std::vector<std::string>{"games_status", "-2"}));
    EXPECT_EQ(s.at(18)->at(0).verb, InputCommand::Verb::Overlay);
    EXPECT_EQ(s.at(18)->at(0).words, (std::vector<std::string>{"menu"}));
    // A key is pressed and released in its frame.
    ASSERT_EQ(s.at(19)->size(), 2u);
    EXPECT_EQ(s.at(19)->at(0).verb, InputCommand::Verb::KeyPress);
    EXPECT_EQ(s.at(19)->at(1).verb, InputCommand::Verb::KeyRelease);
    // A named key gives its character's code, while a number such as the 77 below is taken as the
    // code itself.
    EXPECT_EQ(s.at(19)->at(0).keyCode, ' ');
    EXPECT_EQ(s.at(20)->at(0).keyCode, 'p');
    EXPECT_EQ(s.at(21)->at(0).verb, InputCommand::Verb::KeyRelease);
    EXPECT_EQ(s.at(21)->at(0).keyCode, 77);
    EXPECT_EQ(s.at(22)->at(0).verb, InputCommand::Verb::FocusLost);
    EXPECT_EQ(s.at(4), nullptr);
    // Without lines that say how the run was made, these fields stay unset, so a caller can tell a
    // missing value from a given one.
    EXPECT_FALSE(s.seed || s.size || s.frames || s.dev);
}

// A recording says how its run was made, wherever the lines stand; its
// length bounds its commands when the caller gives none.
TEST(InputScript, ReadsHowARecordedRunWasMade) {
    desktop::InputScript s;
    std::string error;
    // The tap sits at the limits: 0 and 1 are both valid fractions, and its lift at frame 5 is the
    // last frame of a run of 6.
    ASSERT_TRUE(desktop::parseInputScript("seed 77\nsize 360x640\ndev\n"
                                          "4 tap 0 1\n"
                                          "frames 6\n",
                                          s, error))
        << error;
    EXPECT_EQ(s.seed, 77u);
    EXPECT_EQ(s.size, std::make_pair(360, 640));
    EXPECT_EQ(s.frames, 6);
    EXPECT_TRUE(s.dev);
    // The press at frame 5 would fit, but its lift at 6 does not.
    EXPECT_FALSE(desktop::parseInputScript("5 tap 0.5 0.5\nframes 6\n", s, error));
    EXPECT_THAT(error, HasSubstr("past the run's last frame 5 (frames 6)"));
    // The caller's length wins over the recording's.
    EXPECT_TRUE(desktop::parseInputScript("5 tap 0.5 0.5\nframes 6\n", s, error, 10)) << error;
}

struct BadLine {
    std::string line;
    const char* why; // a part of the message after "line 2: "
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its script line
// instead of dumping the struct's bytes.
void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << bad.line;
}

class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

// Every bad line stops the script before the run, naming the line.
TEST_P(InputScriptBadLine, IsRefusedNamingTheLine) {
    desktop::InputScript s;
    std::string error;
    EXPECT_FALSE(desktop::parseInputScript("1 back\n" + GetParam().line + "\n", s, error));
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the line's name.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    EXPECT_THAT(error, HasSubstr(GetParam().why));
}

// Each case pairs a line with a part of its expected message. They cover frames that are negative
// or too big for an integer, numbers that are not finite or have trailing characters, wrong
// argument counts, unknown names, and the lines that describe the run.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLine,
    ::testing::Values(
        BadLine{"x tap 0 0", "frame must be a whole number"},
        BadLine{"-1 back", "frame must be a whole number"},
        BadLine{"99999999999999999999 back", "frame must be a whole number"},
        BadLine{"3", "missing verb"}, BadLine{"3 jump", "unknown verb 'jump'"},
        BadLine{"3 tap 0", "tap wants X Y"}, BadLine{"3 down a b", "down wants X Y"},
        BadLine{"3 tap nan 0.5", "tap wants X Y"}, BadLine{"3 move 0.5 inf", "move wants X Y"},
        BadLine{"3 up 1e99 0", "up wants X Y"}, BadLine{"3 tap 0.5x 0.5", "tap wants X Y"},
        // Fractions of the frame lie from 0 to 1; nothing may follow them.
        BadLine{"3 tap 1.5 0.5", "from 0 to 1"}, BadLine{"3 down 0.5 -0.01", "from 0 to 1"},
        BadLine{"3 tap 0.5 0.5 0.5", "tap wants X Y"}, BadLine{"3 up 0.5 0.5 now", "up wants"},
        BadLine{"3 key", "key wants one key"}, BadLine{"3 key shift", "key wants one key"},
        BadLine{"3 press p m", "press wants one key"}, BadLine{"3 focus_lost now", "no arguments"},
        BadLine{"seed -1", "seed wants a whole number"}, BadLine{"size 8x8", "size wants WxH"},
        BadLine{"frames 0", "frames wants a whole number >= 1"},
        BadLine{"dev please", "dev takes no arguments"},
        BadLine{"3 back now", "back takes no arguments"},
        // A tap lifts one frame later, which no frame number can hold here.
        BadLine{"9223372036854775807 tap 0.5 0.5", "tap needs a frame after it"},
        BadLine{"3 host", "host wants a report (video, share_finished, games_status)"},
        BadLine{"3 host jump 1", "unknown host report 'jump'"},
        BadLine{"3 host video", "host video wants STATE [TAG]"},
        BadLine{"3 host video five", "host video wants STATE [TAG]"},
        BadLine{"3 host video 1 tag extra", "host video wants STATE [TAG]"},
        BadLine{"3 host share_finished yes", "host share_finished wants [0|1]"},
        BadLine{"3 host games_status", "host games_status wants STATUS"},
        BadLine{"3 host games_status 1 2", "host games_status wants STATUS"},
        BadLine{"3 overlay", "overlay wants one name"},
        BadLine{"3 overlay menu hud", "overlay wants one name"}));

// A headless run of N frames plays frames 0 to N - 1: a command past them
// (a tap's up included) would never happen, so the script is refused.
TEST(InputScript, FramesPastTheRunAreRefused) {
    desktop::InputScript s;
    std::string error;
    // Both commands end on frame 9, the last of 10: the down directly, the tap by its lift. The
    // frames also need not stand in rising order.
    EXPECT_TRUE(desktop::parseInputScript("9 down 0.5 0.5\n8 tap 0.5 0.5\n", s, error, 10))
        << error;
    EXPECT_FALSE(desktop::parseInputScript("1 back\n10 down 0.5 0.5\n", s, error, 10));
    // The limit came from the caller here, so the message names --frames 10; a limit set by the
    // script is quoted as its frames line.
    EXPECT_EQ(error, "line 2: frame 10 is past the run's last frame 9 (--frames 10)");
    EXPECT_FALSE(desktop::parseInputScript("9 tap 0.5 0.5\n", s, error, 10));
    // The message gives the lift as a sum, 9 + 1, so that it names the frame the script's author
    // wrote.
    EXPECT_THAT(error, HasSubstr("line 1: tap at frame 9 lifts at frame 9 + 1, past the run's"));
}
