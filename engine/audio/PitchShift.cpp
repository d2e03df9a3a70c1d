/*
 * Walks the input in steps of `pitch` frames and blends the two input frames around each position,
 * channel by channel. resampleForPitch checks the arguments and picks the sample type from the
 * format; the template then does the arithmetic in double and hands back raw bytes. No state is
 * kept between calls.
 */
#include "engine/audio/PitchShift.h"

#include <SDL_audio.h>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

template <class Sample>
std::vector<uint8_t> resampleAs(const uint8_t* pcm, size_t bytes, int channels, double pitch) {
    const size_t frameBytes = sizeof(Sample) * static_cast<size_t>(channels);
    const size_t frames = bytes / frameBytes;
    if (frames == 0) {
        return {};
    }
    // The last output frame falls on or before the last input frame.
    const size_t outFrames = static_cast<size_t>(std::floor(double(frames - 1) / pitch)) + 1;
    std::vector<Sample> in(frames * channels);
    // Copying gives properly aligned samples whatever the address of pcm, and drops a trailing
    // partial frame.
    std::memcpy(in.data(), pcm, frames * frameBytes);
    std::vector<Sample> out(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = double(i) * pitch;
        size_t j = static_cast<size_t>(pos);
        if (j >= frames - 1) {
            j = frames - 1;
        }
        // The last frame blends with itself, so nothing past the end is read.
        size_t k = j + 1 < frames ? j + 1 : j;
        double f = pos - double(j);
        for (int c = 0; c < channels; ++c) {
            double a = in[j * channels + c];
            double b = in[k * channels + c];
            double v = a + (b - a) * f;
            if constexpr (std::is_floating_point_v<Sample>) {
                out[i * channels + c] = static_cast<Sample>(v);
            } else {
                // v lies between a and b, so the rounded value fits Sample.
                out[i * channels + c] = static_cast<Sample>(std::lround(v));
            }
        }
    }
    std::vector<uint8_t> bytesOut(out.size() * sizeof(Sample));
    std::memcpy(bytesOut.data(), out.data(), bytesOut.size());
    return bytesOut;
}

} // namespace

std::vector<uint8_t> resampleForPitch(const uint8_t* pcm, size_t bytes, uint16_t format,
                                      int channels, float pitch) {
    if (pcm == nullptr || channels <= 0 || !std::isfinite(pitch) || pitch <= 0.0f) {
        return {};
    }
    switch (format) {
    case AUDIO_U8:
        return resampleAs<uint8_t>(pcm, bytes, channels, pitch);
    case AUDIO_S8:
        return resampleAs<int8_t>(pcm, bytes, channels, pitch);
    case AUDIO_S16SYS:
        return resampleAs<int16_t>(pcm, bytes, channels, pitch);
    case AUDIO_S32SYS:
        return resampleAs<int32_t>(pcm, bytes, channels, pitch);
    case AUDIO_F32SYS:
        return resampleAs<float>(pcm, bytes, channels, pitch);
    default:
        return {};
    }
}

} // namespace engine
