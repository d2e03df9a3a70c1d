/*
 * Checks resampleForPitch on raw byte buffers whose sample format, channel count and pitch are
 * passed beside them. Two helpers copy typed samples into bytes and results back, so the tests can
 * state values as plain numbers. The cases cover output length, interpolation per channel, 8-bit
 * and float samples, and the inputs that are answered with an empty buffer.
 */
#include "engine/audio/PitchShift.h"

#include <SDL_audio.h>
#include <cstring>
#include <gtest/gtest.h>

using engine::resampleForPitch;

namespace {

template <class T> std::vector<uint8_t> bytesOf(const std::vector<T>& samples) {
    std::vector<uint8_t> out(samples.size() * sizeof(T));
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

template <class T> std::vector<T> samplesOf(const std::vector<uint8_t>& bytes) {
    std::vector<T> out(bytes.size() / sizeof(T));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}

TEST(PitchShift, LengthScalesByOneOverPitch) {
    struct Case {
        size_t frames;
        float pitch;
        size_t expected;
    };
    // Each expected length is floor((frames - 1) / pitch) + 1, since reading stops at the last
    // input frame: 100 at 0.5 gives 99 / 0.5 + 1 = 199, not 200, and 101 at 2 gives 51.
    const Case cases[] = {{100, 1.0f, 100}, {100, 2.0f, 50}, {101, 2.0f, 51},
                          {100, 0.5f, 199}, {1, 3.0f, 1},    {1000, 1.5f, 667}};
    for (const Case& c : cases) {
        std::vector<int16_t> in(c.frames * 2, 100);
        auto out = resampleForPitch(bytesOf(in).data(), in.size() * 2, AUDIO_S16SYS, 2, c.pitch);
        EXPECT_EQ(out.size(), c.expected * 2 * sizeof(int16_t)) << c.frames << " @ " << c.pitch;
    }
}

TEST(PitchShift, InterpolatesEachChannelOfARamp) {
    std::vector<int16_t> ramp;
    for (int i = 0; i < 10; ++i) {
        ramp.push_back(int16_t(i * 10));  // left rises
        ramp.push_back(int16_t(-i * 10)); // right falls
    }
    auto up = samplesOf<int16_t>(
        resampleForPitch(bytesOf(ramp).data(), ramp.size() * 2, AUDIO_S16SYS, 2, 2.0f));
    // Five stereo frames, taken from input frames 0, 2, 4, 6 and 8.
    ASSERT_EQ(up.size(), 10u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(up[2 * i], int16_t(i * 20));
        EXPECT_EQ(up[2 * i + 1], int16_t(-int(i) * 20));
    }
    auto down = samplesOf<int16_t>(
        resampleForPitch(bytesOf(ramp).data(), ramp.size() * 2, AUDIO_S16SYS, 2, 0.5f));
    // 9 / 0.5 + 1 = 19 frames of two samples; index 36 is the left sample of frame 18, which falls
    // on input frame 9.
    ASSERT_EQ(down.size(), 19u * 2);
    EXPECT_EQ(down[2], 5) << "half way between 0 and 10";
    EXPECT_EQ(down[3], -5);
    EXPECT_EQ(down[36], 90) << "ends on the last input frame";
}

TEST(PitchShift, OtherSampleFormats) {
    std::vector<uint8_t> u8 = {0, 100, 200, 250};
    EXPECT_EQ(resampleForPitch(u8.data(), u8.size(), AUDIO_U8, 1, 2.0f),
              (std::vector<uint8_t>{0, 200}));
    std::vector<float> f32 = {0.0f, 1.0f};
    // The length is given in bytes: two floats make 8.
    auto f = samplesOf<float>(resampleForPitch(bytesOf(f32).data(), 8, AUDIO_F32SYS, 1, 0.5f));
    EXPECT_EQ(f, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST(PitchShift, RefusesWhatItCannotDo) {
    std::vector<int16_t> in(8, 1);
    auto bytes = bytesOf(in);
    // Picks whichever 16-bit byte order the platform does not use, so the case works on both
    // kinds.
    EXPECT_TRUE(resampleForPitch(bytes.data(), bytes.size(),
                                 AUDIO_S16MSB == AUDIO_S16SYS ? AUDIO_S16LSB : AUDIO_S16MSB, 1,
                                 2.0f)
                    .empty())
        << "foreign byte order";
    EXPECT_TRUE(resampleForPitch(bytes.data(), bytes.size(), AUDIO_S16SYS, 1, 0.0f).empty());
    EXPECT_TRUE(resampleForPitch(bytes.data(), bytes.size(), AUDIO_S16SYS, 1, -1.0f).empty());
    // A stereo 16-bit frame takes 4 bytes.
    EXPECT_TRUE(resampleForPitch(bytes.data(), 3, AUDIO_S16SYS, 2, 2.0f).empty())
        << "no whole frame";
    EXPECT_TRUE(resampleForPitch(nullptr, 0, AUDIO_S16SYS, 1, 2.0f).empty());
}

} // namespace
