// Pitch for sound effects: a sound played at pitch p is the same sound
// resampled to 1/p of its length and played at the device rate, so it is
// both higher and shorter, as a tape played faster. Linear interpolation,
// the classic choice for short game effects: cheap, done once per sound and
// pitch (the audio engine caches the result), and clean for the moderate
// pitch ranges effects use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Resamples interleaved PCM (`channels` samples a frame, SDL audio format
/// `format`, native byte order) for playback at `pitch` (> 0). Supported:
/// AUDIO_U8, AUDIO_S8, AUDIO_S16SYS, AUDIO_S32SYS, AUDIO_F32SYS. Returns the
/// new PCM in the same format, or an empty buffer for an unsupported format,
/// no whole frame, or a pitch that is not positive and finite.
std::vector<uint8_t> resampleForPitch(const uint8_t* pcm, size_t bytes, uint16_t format,
                                      int channels, float pitch);

} // namespace engine
