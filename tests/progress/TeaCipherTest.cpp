/*
 * Checks the TEA cipher against fixed key, plaintext and ciphertext triples at two levels: pairs
 * of 32-bit words and 8-byte blocks. Both tests walk the same table, encrypt in place, compare
 * with the expected ciphertext, then decrypt that result and expect the plaintext back. The block
 * test also pins the byte order, which the word test cannot see.
 */
#include "progress/TeaCipher.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plinkzar;

namespace {

struct Vector {
    TeaKey key;
    uint32_t plain[2];
    uint32_t cipher[2];
};

// The published TEA test vectors (words big-endian, as in the reference
// byte-oriented test files).
const Vector kVectors[] = {
    {{0x00000000, 0x00000000, 0x00000000, 0x00000000},
     {0x00000000, 0x00000000},
     {0x41EA3A0A, 0x94BAA940}},
    {{0x00000000, 0x00000000, 0x00000000, 0x00000000},
     {0x01020304, 0x05060708},
     {0x6A2F9CF3, 0xFCCF3C55}},
    {{0x01234567, 0x12345678, 0x23456789, 0x3456789A},
     {0x00000000, 0x00000000},
     {0x34E943B0, 0x900F5DCB}},
    {{0x01234567, 0x12345678, 0x23456789, 0x3456789A},
     {0x01020304, 0x05060708},
     {0x773DC179, 0x878A81C0}},
};

TEST(TeaCipher, WordFunctionsMatchPublishedVectors) {
    for (const Vector& v : kVectors) {
        uint32_t words[2] = {v.plain[0], v.plain[1]};
        tea_encrypt(words, v.key.data());
        EXPECT_EQ(words[0], v.cipher[0]);
        EXPECT_EQ(words[1], v.cipher[1]);
        // Works on the output of the encryption above, so a wrong ciphertext can fail these checks
        // too.
        tea_decrypt(words, v.key.data());
        EXPECT_EQ(words[0], v.plain[0]);
        EXPECT_EQ(words[1], v.plain[1]);
    }
}

TEST(TeaCipher, BlockFunctionsReadAndWriteWordsBigEndian) {
    for (const Vector& v : kVectors) {
        uint8_t block[8];
        for (int i = 0; i < 4; ++i) {
            // The shift runs 24, 16, 8, 0, so 0x01020304 becomes the bytes 01 02 03 04.
            block[i] = uint8_t(v.plain[0] >> (24 - 8 * i));
            block[4 + i] = uint8_t(v.plain[1] >> (24 - 8 * i));
        }
        uint8_t expected[8];
        for (int i = 0; i < 4; ++i) {
            expected[i] = uint8_t(v.cipher[0] >> (24 - 8 * i));
            expected[4 + i] = uint8_t(v.cipher[1] >> (24 - 8 * i));
        }
        uint8_t original[8];
        // Kept because encrypt overwrites block.
        std::memcpy(original, block, 8);

        encrypt(block, v.key.data());
        EXPECT_EQ(0, std::memcmp(block, expected, 8));
        decrypt(block, v.key.data());
        EXPECT_EQ(0, std::memcmp(block, original, 8));
    }
}

} // namespace
