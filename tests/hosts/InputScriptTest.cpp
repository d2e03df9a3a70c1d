#include "InputScript.h"

#include <gtest/gtest.h>

using desktop::InputCommand;

TEST(InputScript, ParsesVerbsCommentsAndTapsAcrossTwoFrames) {
    desktop::InputScript s;
    std::string error;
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
                                          "14 overlay menu\n",
                                          s, error))
        << error;
    ASSERT_TRUE(s.at(5) && s.at(6));
    EXPECT_EQ(s.at(5)->at(0).verb, InputCommand::Verb::Down);
    EXPECT_EQ(s.at(6)->at(0).verb, InputCommand::Verb::Up);
    EXPECT_FLOAT_EQ(s.at(6)->at(0).y, 0.25f);
    EXPECT_EQ(s.at(10)->at(0).verb, InputCommand::Verb::Back);
    EXPECT_EQ(s.at(13)->at(0).verb, InputCommand::Verb::Host);
    EXPECT_EQ(s.at(13)->at(0).words, (std::vector<std::string>{"video", "5"}));
    EXPECT_EQ(s.at(14)->at(0).verb, InputCommand::Verb::Overlay);
    EXPECT_EQ(s.at(14)->at(0).words, (std::vector<std::string>{"menu"}));
    EXPECT_EQ(s.at(4), nullptr);
}

TEST(InputScript, BadLinesSayWhichLine) {
    const std::vector<std::string> bad = {"x tap 0 0",  "3 tap 0",   "3 jump",
                                          "3",          "-1 back",   "3 host",
                                          "3 down a b", "3 overlay", "3 overlay menu hud"};
    for (const std::string& line : bad) {
        desktop::InputScript s;
        std::string error;
        EXPECT_FALSE(desktop::parseInputScript("1 back\n" + line + "\n", s, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}
