/*
 * Checks the audio engine's ids, effect states, volumes and logging, first on the silent backend
 * and then on a device through SDL_mixer. The engine is one object for the whole process, so the
 * fixture resets volumes and music, points file lookup at a temporary folder of generated sounds
 * and records plays through an observer before it calls init. The device fixture runs the same
 * setup and then a second init, which leaves silent mode. Teardown removes the observer, which
 * writes into the fixture, and shuts the engine down.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/files/FileUtils.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <thread>

using engine::AudioEngine;
using plinkzar_test::LogCapture;
using plinkzar_test::TempFolder;

namespace {

// A mono 16-bit WAV file of `seconds` of a 440 Hz tone.
std::string toneWav(double seconds, int rate = 22050) {
    // 0.1 s at the default rate gives 2205 frames, or 4410 bytes of sound.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::string pcm;
    for (uint32_t i = 0; i < frames; ++i) {
        auto s = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        // Low byte first, as WAV requires, whatever the byte order of the computer.
        pcm.push_back(static_cast<char>(s & 0xff));
        pcm.push_back(static_cast<char>((s >> 8) & 0xff));
    }
    auto u32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    // The first size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus the sound. For 4410 bytes that is 4446. With one
    // channel of 16 bits a frame takes 2 bytes, hence rate * 2 bytes a second.
    return "RIFF" + u32(36 + uint32_t(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(pcm.size())) + pcm;
}

// The arguments as the caller gave them, before any clamping.
struct PlayCall {
    std::string path;
    bool loop;
    float pitch, pan, gain;
};

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("MP3/coin_2.wav", toneWav(0.1));
        assets.write("MP3/circle_fill.wav", toneWav(0.1));
        // The name says WAV but the content is plain text, so the file is found and then fails to
        // decode.
        assets.write("MP3/not_audio.wav", "this is not a sound");
        engine::FileUtils::getInstance().setResourceRoot(assets.path());
        engine::FileUtils::getInstance().setSearchPaths({});
        // Volumes outlive shutdown(), so a value left by another test in the same process has to
        // be overwritten here.
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
        audio.resumeBackgroundMusic();
        audio.setPlayObserver(
            [this](const std::string& path, bool loop, float pitch, float pan, float gain) {
                calls.push_back({path, loop, pitch, pan, gain});
            });
        audio.init(true);
    }
    void TearDown() override {
        audio.setPlayObserver(nullptr);
        audio.shutdown();
    }

    AudioEngine& audio = AudioEngine::getInstance();
    TempFolder assets;
    std::vector<PlayCall> calls;
};

TEST_F(AudioEngineTest, SilentBackendGivesDistinctNonZeroIds) {
    EXPECT_TRUE(audio.isSilent());
    std::set<unsigned> ids;
    for (int i = 0; i < 100; ++i) {
        // Every other name has no file behind it, yet each call must still return an id of its
        // own.
        unsigned id = audio.playEffect(i % 2 ? "MP3/coin_2.wav" : "MP3/missing.wav");
        EXPECT_NE(id, 0u);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

TEST_F(AudioEngineTest, EffectsPlayUntilStopped) {
    // On the silent backend the one-shot below does not run out by itself either: it counts as
    // playing until it is stopped.
    unsigned loop = audio.playEffect("MP3/circle_fill.wav", true);
    unsigned once = audio.playEffect("MP3/coin_2.wav");
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(once));
    EXPECT_EQ(audio.getPlayingEffectCount(), 2u);

    audio.stopEffect(loop);
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(once));
    audio.stopEffect(loop); // twice, and ids never given, are ignored
    audio.stopEffect(0);
    audio.stopEffect(123456);
    audio.stopAllEffects();
    EXPECT_EQ(audio.getPlayingEffectCount(), 0u);
}

TEST_F(AudioEngineTest, PauseAndResumeAll) {
    unsigned a = audio.playEffect("MP3/circle_fill.wav", true);
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.getEffectState(a)->paused);
    // Pausing acts on the effects playing at that moment and is not a lasting mode, so an effect
    // started afterwards is not paused.
    unsigned b = audio.playEffect("MP3/coin_2.wav");
    EXPECT_FALSE(audio.getEffectState(b)->paused) << "effects started later play";
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.getEffectState(a)->paused);
    EXPECT_TRUE(audio.isEffectPlaying(a));
}

TEST_F(AudioEngineTest, VolumesAreClamped) {
    struct Case {
        float in, out;
    };
    // NaN needs care of its own: it compares false with both bounds, so a simple range check would
    // let it through. It has to become 0.
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f},
                          {1.0f, 1.0f}, {-1.0f, 0.0f},
                          {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        audio.setEffectsVolume(c.in);
        EXPECT_EQ(audio.getEffectsVolume(), c.out) << c.in;
        audio.setBackgroundMusicVolume(c.in);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.out) << c.in;
    }
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
}

TEST_F(AudioEngineTest, ObserverSeesEveryCallAsGiven) {
    audio.playEffect("MP3/coin_2.wav", false, 1.0f, 0.0f, 1.0f);
    // The file is missing and the pitch and pan are out of range, yet the observer must get the
    // call unchanged.
    audio.playEffect("MP3/missing.wav", true, 9.0f, -3.0f, 0.25f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, "MP3/coin_2.wav");
    EXPECT_EQ(calls[1].path, "MP3/missing.wav");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 9.0f);
    EXPECT_EQ(calls[1].pan, -3.0f);
    EXPECT_EQ(calls[1].gain, 0.25f);
}

TEST_F(AudioEngineTest, ArgumentsAreClampedInTheEffectState) {
    unsigned id = audio.playEffect("MP3/coin_2.wav", true, 9.0f, -3.0f, 2.0f);
    auto state = audio.getEffectState(id);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->path, "MP3/coin_2.wav");
    EXPECT_TRUE(state->loop);
    // Pitch 9 is cut to 4, pan -3 to -1 and gain 2 to 1.
    EXPECT_EQ(state->pitch, 4.0f);
    EXPECT_EQ(state->pan, -1.0f);
    EXPECT_EQ(state->gain, 1.0f);
    auto zero = audio.getEffectState(audio.playEffect("MP3/coin_2.wav", false, 0.0f));
    EXPECT_EQ(zero->pitch, 1.0f) << "a pitch of 0 means as recorded";
}

TEST_F(AudioEngineTest, MissingFileIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    // The preload already logs the missing file, so the two plays must add no line. The preload is
    // not a play either, which is why the observer counts two calls.
    audio.preloadEffect("MP3/missing.wav");
    unsigned first = audio.playEffect("MP3/missing.wav");
    unsigned second = audio.playEffect("MP3/missing.wav");
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_EQ(audio.getPlayingEffectCount(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("MP3/missing.wav"), std::string::npos) << log.lines[0];
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AudioEngineTest, AFullMixerGivesTheOldestOneShotsChannelAway) {
    unsigned loop = audio.playEffect("MP3/circle_fill.wav", true);
    std::vector<unsigned> shots;
    // With the loop this asks for one effect more than there are channels. The last shot takes the
    // channel of the first shot; the loop is older but is spared.
    for (int i = 0; i < AudioEngine::kChannels; ++i) {
        shots.push_back(audio.playEffect("MP3/coin_2.wav"));
    }
    EXPECT_EQ(audio.getPlayingEffectCount(), size_t(AudioEngine::kChannels));
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(shots.front()));
    EXPECT_TRUE(audio.isEffectPlaying(shots.back()));
}

TEST_F(AudioEngineTest, ShutdownEndsEverything) {
    unsigned id = audio.playEffect("MP3/circle_fill.wav", true);
    audio.setEffectsVolume(0.3f);
    // TearDown shuts down once more, so a second shutdown must do no harm. The play below also has
    // to return an id without a new init().
    audio.shutdown();
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_EQ(audio.getEffectsVolume(), 0.3f) << "volumes are kept";
    EXPECT_GT(audio.playEffect("MP3/coin_2.wav"), id) << "ids are not reused";
}

// CTest runs each case in a process of its own, so here the engine is used
// for the first time, before any init(): it behaves as the silent backend.
TEST(AudioEngineFirstUse, PlaysSilentlyBeforeInit) {
    // The fixture is not used here because its SetUp calls init().
    TempFolder assets;
    assets.write("pop.wav", toneWav(0.05));
    engine::FileUtils::getInstance().setResourceRoot(assets.path());
    AudioEngine& audio = AudioEngine::getInstance();
    unsigned id = audio.playEffect("pop.wav", true);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.shutdown();
}

// The same behaviour through SDL_mixer on SDL's dummy device, which takes
// the mixed sound at the speed of a real one and discards it.
class AudioEngineDeviceTest : public AudioEngineTest {
protected:
    // The variable is set before the device is opened, and the 0 keeps a driver already chosen in
    // the environment. The base SetUp starts the silent backend, so init(false) must be able to
    // switch a running engine over.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioEngineTest::SetUp();
        if (!audio.init(false)) {
            // Skipping in SetUp leaves out the test body, but TearDown still runs and shuts the
            // engine down.
            GTEST_SKIP() << "no audio device, not even SDL's dummy one";
        }
    }
};

TEST_F(AudioEngineDeviceTest, PlaysStopsPausesOnADevice) {
    ASSERT_FALSE(audio.isSilent());
    audio.preloadEffect("MP3/coin_2.wav");
    // The sound lasts just 0.1 s, so both effects loop: they then still play at each check,
    // however slowly the test runs.
    unsigned loop = audio.playEffect("MP3/circle_fill.wav", true, 1.5f, 0.7f, 0.5f);
    unsigned low = audio.playEffect("MP3/circle_fill.wav", true, 0.5f, -0.7f, 1.0f);
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(low));
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.getEffectState(loop)->paused);
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.2f);
    audio.stopEffect(loop);
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(low));
    audio.stopAllEffects();
    EXPECT_EQ(audio.getPlayingEffectCount(), 0u);
}

TEST_F(AudioEngineDeviceTest, AOneShotEndsByItself) {
    unsigned id = audio.playEffect("MP3/coin_2.wav", false, 2.0f);
    ASSERT_TRUE(audio.isEffectPlaying(id));
    // At double pitch the sound takes about 0.05 s. The limit of 10 s turns an effect that never
    // ends into a failure instead of a hang.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.isEffectPlaying(id) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.stopEffect(id); // a finished id is still safe to stop
}

TEST_F(AudioEngineDeviceTest, UndecodableFileIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    unsigned a = audio.playEffect("MP3/not_audio.wav");
    // The other pitch must not bring a second log line: a failure is remembered for the file,
    // whatever the pitch.
    unsigned b = audio.playEffect("MP3/not_audio.wav", false, 1.5f);
    EXPECT_NE(a, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPlaying(b));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("not_audio.wav"), std::string::npos) << log.lines[0];
}

} // namespace
