/*
 * Checks how the two stored switches, for music and for effects, govern the volumes and the play
 * calls. Observers set by the fixture record play calls and trace lines, so a test sets the
 * switches, asks the director for a sound and then looks at what was recorded. Switches are set
 * either through the director, which also adjusts the volumes, or with setSwitch, which writes to
 * the store behind its back. The audio engine and the trace are shared by the whole process, so
 * the fixture detaches its observers after each test. The table tests need none of this and run
 * without the fixture.
 */
#include "progress/SoundDirector.h"

#include "TempDataFolder.h"
#include "TempFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Trace.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <vector>

using namespace plinkzar;

using plinkzar_test::TempDataFolder;

namespace {

// A global because the observer is a plain function with no object to write to. It outlives each
// test, so SetUp empties it.
std::vector<std::string> g_traceLines;
void collectTrace(const std::string& line) {
    g_traceLines.push_back(line);
}

// The members stand in the order of the observer's arguments, since the record is filled by
// position. The path is a copy, as the reference passed in need not outlast the call.
struct PlayCall {
    std::string path;
    bool loop;
    float pitch, pan, gain;
};

class SoundDirectorTest : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        audio().init(true);
        // The observer writes into this fixture's plays, so TearDown has to detach it before the
        // fixture is destroyed.
        audio().setPlayObserver(
            [this](const std::string& path, bool loop, float pitch, float pan, float gain) {
                plays.push_back({path, loop, pitch, pan, gain});
            });
        g_traceLines.clear();
        engine::Trace::setObserver(collectTrace);
    }
    void TearDown() override {
        // Both observers go before the effects are stopped and the folder is cleaned up, so
        // nothing is recorded during the teardown.
        engine::Trace::setObserver(nullptr);
        audio().setPlayObserver(nullptr);
        audio().stopAllEffects();
        TempDataFolder::TearDown();
    }
    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
    void setSwitch(const char* key, bool on) {
        // The store keeps a switch as text, and these two words are what the director reads back.
        storage().setStringForKey(key, on ? "true" : "false");
    }

    std::vector<PlayCall> plays;
};

TEST_F(SoundDirectorTest, FirstLaunchTurnsBothSwitchesOn) {
    // Neither 0.5 nor 1.0, so the volumes checked below must have been set by preload.
    audio().setEffectsVolume(0.2f);
    audio().setBackgroundMusicVolume(0.2f);
    SoundDirector::getInstance()->preload();
    EXPECT_TRUE(SoundDirector::is_music_enabled());
    EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
    EXPECT_TRUE(SoundDirector::is_sound_enabled());
    EXPECT_EQ(storage().getStringForKey("sound_first_launch"), "true");
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(plays.empty()) << "preloading plays nothing";
}

TEST_F(SoundDirectorTest, LaterLaunchesKeepThePlayersChoice) {
    SoundDirector::getInstance()->preload();
    SoundDirector::setSound(false);
    // Stands for a second launch over the same store. The first one left sound_first_launch
    // behind, so the switches stay off and the volumes follow them down to 0.
    SoundDirector::getInstance()->preload();
    EXPECT_FALSE(SoundDirector::is_music_enabled());
    EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
}

TEST_F(SoundDirectorTest, SwitchesReadFalseWhenAbsent) {
    // No preload has run here, so neither switch is in the store; absent counts as off, and the
    // sound is not played.
    EXPECT_FALSE(SoundDirector::is_music_enabled());
    EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
    SoundDirector::playSound(SOUND_COIN, false);
    EXPECT_TRUE(plays.empty());
}

TEST_F(SoundDirectorTest, PlaySoundPlaysTheFileAndTracesTheName) {
    SoundDirector::setSound(true);
    SoundDirector::playSound(SOUND_COIN, false);
    SoundDirector::playSound(SOUND_AMMO_GHOST, false);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "MP3/coin_2.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(plays[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(plays[0].gain, 1.0f);
    EXPECT_EQ(plays[1].path, "MP3/gunfire/ghost_ammo.mp3");
    ASSERT_EQ(g_traceLines.size(), 2u);
    // The trace carries the bare name from the table, with its subfolder if it has one, while the
    // play call gets the full path: coin_2 becomes MP3/coin_2.mp3.
    EXPECT_NE(g_traceLines[0].find("\"event\":\"sound\",\"name\":\"coin_2\""), std::string::npos)
        << g_traceLines[0];
    EXPECT_NE(g_traceLines[1].find("\"name\":\"gunfire/ghost_ammo\""), std::string::npos);
}

TEST_F(SoundDirectorTest, SoundOffSkipsThePlayCallAndMutesEffects) {
    // Switched on first, so that the next call is a real change from on to off.
    SoundDirector::setSound(true);
    SoundDirector::setSound(false);
    SoundDirector::playSound(SOUND_COIN, false);
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(g_traceLines.empty());
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
}

TEST_F(SoundDirectorTest, NoneIsIgnoredAndUnknownNumbersNameNoFile) {
    SoundDirector::setSound(true);
    SoundDirector::playSound(SOUND_NONE, false);
    EXPECT_TRUE(plays.empty());
    // 40 lies past the table and has an empty name, so the path is just the prefix and the ending.
    // Only SOUND_NONE is stopped before the play call.
    SoundDirector::playSound(40, false);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "MP3/.mp3");
}

TEST_F(SoundDirectorTest, CircleFillLoopsEvenWithEffectsOff) {
    // The player tracks an effect only when its file exists.
    std::filesystem::create_directories(dir() + "MP3");
    // An empty file will do, because only its existence matters here.
    writeFile("MP3/circle_fill.mp3", "");
    auto& files = engine::FileUtils::getInstance();
    // The resource root is shared by the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const std::string oldRoot = files.getResourceRoot();
    files.setResourceRoot(dir());
    SoundDirector::setSound(false);
    auto director = SoundDirector::getInstance();
    // Unlike playSound, this does not look at the effects switch. The loop starts and is tracked
    // even when muted, and so has to be stopped explicitly.
    director->play_circle_fill_sound();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "MP3/circle_fill.mp3");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(audio().getPlayingEffectCount(), 1u);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f) << "silent through the volume";
    director->stop_circle_fill_sound();
    EXPECT_EQ(audio().getPlayingEffectCount(), 0u);
    files.setResourceRoot(oldRoot);
}

TEST_F(SoundDirectorTest, OneSwitchOnIsNotSoundEnabled) {
    struct Case {
        bool music, effects, enabled;
    };
    // All four combinations, written straight to the store; only both switches on counts as
    // enabled.
    for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, false},
                   Case{true, true, true}}) {
        setSwitch("gamemusic", c.music);
        setSwitch("gamesoundEffects", c.effects);
        EXPECT_EQ(SoundDirector::is_sound_enabled(), c.enabled) << c.music << c.effects;
    }
    setSwitch("gamemusic", true);
    setSwitch("gamesoundEffects", false);
    // What the sound buttons do: half on counts as off, so both turn on.
    SoundDirector::setSound(!SoundDirector::is_sound_enabled());
    EXPECT_TRUE(SoundDirector::is_music_enabled());
    EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
}

TEST(SoundDirectorTable, NamesOfTheTable) {
    struct Case {
        int sound;
        const char* name;
    };
    // Some names contain a subfolder, which fullSoundPath keeps. 32, -1 and 499 have no entry and
    // must give an empty name, not a read outside the table.
    for (Case c :
         {Case{SOUND_BUTTON_CLICK, "button_click_0"}, Case{SOUND_COL_TILE, "col_tile"},
          Case{SOUND_CIRCLE_FILL, "circle_fill"}, Case{SOUND_AMMO_CAT, "gunfire/yellow_cat_ammo"},
          Case{SOUND_FIREBALLS_LAND, "fireball_powerup/fireballs_land_(optional)"}, Case{32, ""},
          Case{-1, ""}, Case{499, ""}}) {
        EXPECT_EQ(SoundDirector::gSoundName(c.sound), c.name) << c.sound;
    }
    EXPECT_EQ(SoundDirector::fullSoundPath("gunfire/sun_ammo"), "MP3/gunfire/sun_ammo.mp3");
}

// Every name of the table has a recipe among the sound sources, so the
// built assets hold a file for each sound the game plays.
TEST(SoundDirectorTable, EverySoundHasAnAssetRecipe) {
    const std::filesystem::path recipes =
        std::filesystem::path(PLINKZAR_SOURCE_DIR) / "assets-src/sounds/recipes";
    if (!std::filesystem::exists(recipes)) {
        // A tree without the sound sources is a valid setup, so the test is skipped there and does
        // not fail.
        GTEST_SKIP() << "no sound sources in this tree";
    }
    // Ids run from 0 without gaps, so a count raised without a matching name fails at the first
    // empty one.
    for (int sound = 0; sound < SoundDirector::kSoundCount; ++sound) {
        std::string name = SoundDirector::gSoundName(sound);
        ASSERT_FALSE(name.empty()) << sound;
        // A name with a subfolder leads to a recipe in a folder of the same name:
        // gunfire/ghost_ammo needs gunfire/ghost_ammo.sh.
        EXPECT_TRUE(std::filesystem::exists(recipes / (name + ".sh"))) << name;
    }
}

} // namespace

namespace {

// The switch is kept, and follows every way the store can change under it:
// a write by another part, a reload from the file, another writable folder.
TEST_F(SoundDirectorTest, TheKeptSwitchFollowsTheStore) {
    SoundDirector::setSoundEffectsOn(true);
    EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
    setSwitch(SoundDirector::kEffectsKey, false); // written past the director
    EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
    SoundDirector::playSound(SOUND_COIN, false);
    EXPECT_TRUE(plays.empty());

    setSwitch(SoundDirector::kEffectsKey, true);
    EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
    // The switch was on just before, so a director that kept its old answer when the key vanished
    // would fail here.
    storage().deleteValueForKey(SoundDirector::kEffectsKey);
    EXPECT_FALSE(SoundDirector::is_sound_effects_enabled()) << "absent reads as off";

    plinkzar_test::TempFolder other("plinkzar-sound-other");
    ASSERT_TRUE(other.ok());
    // A temporary store writes the switch into the other folder's file before that folder becomes
    // current.
    engine::KeyValueStore(other.dir() + engine::KeyValueStore::kFileName)
        .setStringForKey(SoundDirector::kEffectsKey, "true");
    engine::FileUtils::getInstance().setWritablePath(other.dir());
    // The key was deleted from the first folder's store, so true can only come from the other one.
    EXPECT_TRUE(SoundDirector::is_sound_effects_enabled()) << "the other folder's store";
    SoundDirector::playSound(SOUND_COIN, false);
    EXPECT_EQ(plays.size(), 1u);
}

} // namespace
