/*
 * Checks the two steps that settle a run's options. parseCommandLine turns the arguments into
 * options, or leaves them empty and explains why in its error text; applyRecordedSettings then
 * fills the gaps from an input script, returning an error text that is empty on success and adding
 * notes about overridden values. The usage and version texts are checked against the options the
 * parser takes.
 */
#include "CommandLine.h"
#include "InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using desktop::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    auto r = parseCommandLine(
        {"--headless", "--frames",     "120",           "--size",       "270x480",  "--seed",
         "9",          "--data-dir",   "/tmp/d",        "--input",      "in.txt",   "--trace",
         "t.jsonl",    "--screenshot", "60:/tmp/a.png", "--screenshot", "90:b.png", "--autoplay",
         "--dev",      "--record",     "rec.input"});
    // The options are dereferenced next, so a failed parse has to end the test here, printing the
    // parser's error.
    ASSERT_TRUE(r.options) << r.error;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.width, 270);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.dev);
    // The option may be repeated and the order is kept: the second value, 90:b.png, splits at the
    // colon into frame 90 and path b.png.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 90);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
    EXPECT_EQ(o.recordFile, "rec.input");
    // Width and height have defaults, so their values alone can't tell whether --size was given;
    // this flag does.
    EXPECT_TRUE(o.sizeGiven);
}

TEST(CommandLine, NoSaveIsAFlag) {
    auto r = parseCommandLine({"--headless", "--frames", "3", "--no-save"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->noSave);
    EXPECT_FALSE(parseCommandLine({}).options->noSave);
}

// --help is where a script writer finds the host reports an --input line
// may make, with their arguments.
TEST(CommandLine, UsageListsTheFlagsAndEveryHostReport) {
    const std::string usage = desktop::usageText();
    for (const char* text : {"--no-save", "host video STATE [TAG]", "host share_finished [0|1]",
                             "host games_status STATUS"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
}

// --help describes every option the parser takes, each with its default.
TEST(CommandLine, UsageDescribesEveryOptionWithItsDefault) {
    const std::string usage = desktop::usageText();
    for (const char* option :
         {"--size WxH", "--data-dir DIR", "--no-save", "--seed N", "--assets DIR", "--autoplay",
          "--dev", "--demo", "--record FILE", "--input FILE", "--headless", "--frames N",
          "--screenshot F:PATH", "--trace PATH", "--version", "--help"}) {
        // The two leading spaces and the trailing one tie the match to the option's own entry
        // rather than a mention inside another description.
        const size_t at = usage.find("  " + std::string(option) + " ");
        ASSERT_NE(at, std::string::npos) << option;
        // An entry ends where the next line starting with an option begins. For the last entry
        // find returns npos, and substr then stops at the end of the text.
        const size_t next = usage.find("\n  --", at + 1);
        const std::string entry = usage.substr(at, next - at);
        if (std::string(option) != "--version" && std::string(option) != "--help") {
            EXPECT_NE(entry.find('['), std::string::npos) << "no default for " << option;
        }
    }
    EXPECT_NE(usage.find("[540x960]"), std::string::npos);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(desktop::versionText().rfind("plinkzar ", 0), 0u);
}

// A recording gives its seed, size, length and scene where the command
// line gave none; what the command line gives wins and is noted.
TEST(CommandLine, RecordedSettingsFillWhatTheCommandLineLeftOut) {
    desktop::InputScript script;
    script.seed = 7;
    script.size = std::make_pair(360, 640);
    script.frames = 300;
    script.dev = true;
    // Headless without --frames is accepted here because the input script may still supply the
    // length; without --input the same arguments are refused.
    auto r = parseCommandLine({"--headless", "--input", "rec.input"});
    ASSERT_TRUE(r.options) << r.error;
    std::vector<std::string> notes;
    EXPECT_EQ(desktop::applyRecordedSettings(*r.options, script, notes), "");
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->width, 360);
    EXPECT_EQ(r.options->frames, 300);
    EXPECT_TRUE(r.options->dev);
    EXPECT_TRUE(notes.empty());

    auto given = parseCommandLine({"--headless", "--frames", "10", "--seed", "8", "--size",
                                   "360x640", "--input", "rec.input"});
    ASSERT_TRUE(given.options);
    EXPECT_EQ(desktop::applyRecordedSettings(*given.options, script, notes), "");
    EXPECT_EQ(given.options->seed, 8u);
    EXPECT_EQ(given.options->frames, 10);
    // The seed is the one value noted: the size equals the recorded one, and running 10 frames
    // instead of 300 adds no note. The list was still empty after the first call, so the count
    // belongs to this one.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_THAT(notes[0], ::testing::HasSubstr("--seed 8 overrides the recording's 7"));

    // Neither the command line nor the default-constructed script gives a length, so the check put
    // off by the parser fails here.
    auto lengthless = parseCommandLine({"--headless", "--input", "script.input"});
    ASSERT_TRUE(lengthless.options);
    EXPECT_THAT(desktop::applyRecordedSettings(*lengthless.options, {}, notes),
                ::testing::HasSubstr("--headless needs --frames N"));
    // The recorded 300 frames are numbered 0 to 299, so frame 300 is one too far. Parsing alone
    // lets it through, as the length is known only once the script is applied.
    auto late = parseCommandLine(
        {"--headless", "--input", "rec.input", "--screenshot", "300:/tmp/late.png"});
    ASSERT_TRUE(late.options);
    EXPECT_THAT(desktop::applyRecordedSettings(*late.options, script, notes),
                ::testing::HasSubstr("past the run's last frame 299"));
}

TEST(CommandLine, DefaultsToAWindowOf540By960) {
    auto r = parseCommandLine({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->width, 540);
    EXPECT_EQ(r.options->height, 960);
    EXPECT_FALSE(r.options->seed);
    EXPECT_FALSE(r.options->dev); // the game, not the development scene
}

TEST(CommandLine, BadValuesNameTheOption) {
    // The first string of a row is the option its error has to name, except for bare --headless
    // and the one row with more than two arguments.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "540"},
        {"--size", "0x0"},
        {"--frames", "x"},
        {"--headless"},
        {"--seed"},
        {"--screenshot", "a:b"},
        {"--screenshot", "12:"},
        {"--wat"},
        {"--input"},
        {"--trace"},
        {"--data-dir", ""},
        {"--assets"},
        {"--record"},
        // A screenshot is a PNG of a frame the run reaches.
        {"--screenshot", "5:/tmp/shot.jpg"},
        {"--screenshot", "5:/tmp/shot"},
        {"--screenshot", "10:/tmp/shot.png", "--headless", "--frames", "10"},
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        if (args[0] == "--headless") {
            // Here the error names what is missing, --frames, rather than the option that was
            // given.
            EXPECT_NE(r.error.find("--frames"), std::string::npos);
        } else if (args.size() > 2) {
            // Only the screenshot row with a run length gets here: 10 frames end at frame 9, so a
            // picture of frame 10 is refused, and the message gives the usable range.
            EXPECT_NE(r.error.find("past the run's last frame 9"), std::string::npos) << r.error;
            EXPECT_NE(r.error.find("take a frame from 0 to 9"), std::string::npos) << r.error;
        } else {
            EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
        }
    }
}
