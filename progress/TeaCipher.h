// The TEA block cipher (Tiny Encryption Algorithm, Wheeler and Needham) and
// its 8-byte block wrapper, the primitive under the stored letter form of
// KVEncryption.
//
// The word functions are the published cipher: 32 cycles, delta 0x9E3779B9,
// arithmetic modulo 2^32. The block functions read the two words big-endian
// (byte 0 is the most significant byte of the first word), so enciphered data
// is the same on every platform, whatever its byte order.
#pragma once

#include <array>
#include <cstdint>

namespace plinkzar {

/// A 128-bit key as four 32-bit words k0..k3.
using TeaKey = std::array<uint32_t, 4>;

/// Enciphers the two words v[0] (y) and v[1] (z) in place.
void tea_encrypt(uint32_t* v, const uint32_t* k);
/// Deciphers the two words v[0] (y) and v[1] (z) in place.
void tea_decrypt(uint32_t* v, const uint32_t* k);

/// Enciphers the 8 bytes at block in place.
void encrypt(uint8_t* block, const uint32_t* k);
/// Deciphers the 8 bytes at block in place.
void decrypt(uint8_t* block, const uint32_t* k);

} // namespace plinkzar
