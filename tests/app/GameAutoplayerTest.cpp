// The autoplayer plays by touches only: it waits out the cover, presses
// play, fires, declines the continue in odd rounds and takes it in even
// ones, and restarts. Every press shows in the trace as the button's own.
#include "GameSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace plinkzar;

namespace {

class GameAutoplayerTest : public GameSceneFixture {
protected:
    /// Runs frames with the autoplayer looking before each, as the host does.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            player_.step();
            frames(1);
        }
    }
    /// Plays until the trace has an event holding text, at most n frames.
    bool playUntil(const std::string& text, int n) {
        for (int i = 0; i < n; ++i) {
            for (const std::string& line : TraceRecorder::lines()) {
                if (line.find(text) != std::string::npos) {
                    return true;
                }
            }
            play(1);
        }
        return false;
    }
    static size_t count(const std::string& event) { return TraceRecorder::events(event).size(); }

    GameAutoplayer player_{7};
};

TEST_F(GameAutoplayerTest, WaitsOutTheCoverThenPlaysTheMenuAndFires) {
    startScene(true);
    play(150);
    EXPECT_EQ(count("button"), 0u) << "nothing is pressed under the cover";
    ASSERT_TRUE(playUntil("\"event\":\"game_start\"", 60));
    EXPECT_EQ(TraceRecorder::events("button").front(), TraceRecorder::events("button").back());
    EXPECT_NE(TraceRecorder::events("button").front().find("\"name\":\"play\""), std::string::npos);
    play(1);
    EXPECT_EQ(player_.getRounds(), 1);
    ASSERT_TRUE(playUntil("\"event\":\"volley_fired\"", 200));
    ASSERT_TRUE(playUntil("\"event\":\"pause\"", 2000)) << "a pause once a round";
    ASSERT_TRUE(playUntil("\"event\":\"resume\"", 200));
}

TEST_F(GameAutoplayerTest, DeclinesInOddRoundsTakesTheVideoInEvenOnesAndRestarts) {
    startScene(false, true);
    play(2);
    ASSERT_EQ(player_.getRounds(), 1);
    videoReady();
    endRound(60);
    ASSERT_TRUE(playUntil("\"outcome\":\"declined\"", 60));
    ASSERT_TRUE(playUntil("\"name\":\"restart\"", 120));
    play(30); // through the fade
    ASSERT_NE(scene(), nullptr);
    play(2);
    ASSERT_EQ(player_.getRounds(), 2);

    videoReady();
    endRound(60);
    ASSERT_TRUE(playUntil("\"outcome\":\"accepted\"", 60));
    EXPECT_TRUE(platform_->getVideoStandIn().isShown());
    // The stand-in plays its 5 s and reports the end by itself.
    ASSERT_TRUE(playUntil("\"event\":\"continue\"", 400));
    EXPECT_EQ(scene()->getGameover(), nullptr);
    EXPECT_EQ(count("continue_offer"), 2u);
}

} // namespace
