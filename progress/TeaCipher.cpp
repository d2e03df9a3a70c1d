/*
 * Runs the cipher over 8 bytes in place: the block functions load two words, pass them through the
 * word functions and store them back. Deciphering undoes enciphering when given the same four key
 * words. The running sum doubles as the loop condition, so no counter is needed.
 */
#include "progress/TeaCipher.h"

namespace plinkzar {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr uint32_t kFinalSum = 0xC6EF3720u; // 32 * kDelta modulo 2^32

uint32_t loadBigEndian(const uint8_t* p) {
    // Widened before shifting, since an int shifted by 24 could overflow; bytes 01 02 03 04 give
    // 0x01020304.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void storeBigEndian(uint32_t w, uint8_t* p) {
    p[0] = uint8_t(w >> 24);
    p[1] = uint8_t(w >> 16);
    p[2] = uint8_t(w >> 8);
    p[3] = uint8_t(w);
}

} // namespace

void tea_encrypt(uint32_t* v, const uint32_t* k) {
    uint32_t y = v[0];
    uint32_t z = v[1];
    uint32_t sum = 0;
    while (sum != kFinalSum) {
        sum += kDelta;
        y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    }
    v[0] = y;
    v[1] = z;
}

void tea_decrypt(uint32_t* v, const uint32_t* k) {
    uint32_t y = v[0];
    uint32_t z = v[1];
    uint32_t sum = kFinalSum;
    while (sum != 0) {
        // The reverse of one enciphering cycle: z goes first because it was mixed with the new y,
        // and sum drops last because it was raised first.
        z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
        y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        sum -= kDelta;
    }
    v[0] = y;
    v[1] = z;
}

void encrypt(uint8_t* block, const uint32_t* k) {
    uint32_t v[2] = {loadBigEndian(block), loadBigEndian(block + 4)};
    tea_encrypt(v, k);
    storeBigEndian(v[0], block);
    storeBigEndian(v[1], block + 4);
}

void decrypt(uint8_t* block, const uint32_t* k) {
    uint32_t v[2] = {loadBigEndian(block), loadBigEndian(block + 4)};
    tea_decrypt(v, k);
    storeBigEndian(v[0], block);
    storeBigEndian(v[1], block + 4);
}

} // namespace plinkzar
