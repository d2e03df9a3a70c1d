#include "CommandLine.h"

#include <gtest/gtest.h>

using desktop::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    auto r = parseCommandLine({"--headless", "--frames", "120", "--size", "270x480", "--seed", "9",
                               "--data-dir", "/tmp/d", "--input", "in.txt", "--trace", "t.jsonl",
                               "--screenshot", "60:/tmp/a.png", "--screenshot", "90:b.png",
                               "--autoplay", "--dev"});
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
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 90);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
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
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        if (args[0] == "--headless") {
            EXPECT_NE(r.error.find("--frames"), std::string::npos);
        } else {
            EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
        }
    }
}
