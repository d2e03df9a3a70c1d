/*
 * Pins down the stored form of enciphered texts, so that data already written stays readable. A
 * text is cut into blocks of eight bytes, padded with zeros, and each byte becomes two letters.
 * Only the first block goes through the cipher, and the rest is merely spelled in letters. Reading
 * goes the other way and gives an empty text for whatever it cannot decode, so callers cannot tell
 * an empty value from a damaged one.
 */
#include "progress/KVEncryption.h"

#include <gtest/gtest.h>

#include <string>

using namespace plinkzar;

namespace {

const TeaKey kKey = {0x01234567, 0x12345678, 0x23456789, 0x3456789A};

// Letter pairs of raw bytes, written out by hand for the fixtures below.
std::string letters(const std::string& bytes) {
    // The upper four bits pick from K to Z and the lower four from A to P: 0x00 gives "KA" and
    // 0xFF gives "ZP".
    static const char* high = "KLMNOPQRSTUVWXYZ";
    static const char* low = "ABCDEFGHIJKLMNOP";
    std::string out;
    // Unsigned, because a signed byte of 0x80 or above would give a negative index.
    for (unsigned char b : bytes) {
        out += high[b >> 4];
        out += low[b & 15];
    }
    return out;
}

TEST(KVEncryption, LengthIsPaddedToWholeBlocksOfSixteenLetters) {
    struct Case {
        size_t plain;
        size_t stored;
    };
    // For example, 9 bytes need two blocks, so 16 bytes and 32 letters, while 8 or 16 bytes fill
    // their blocks and get no extra one.
    for (Case c : {Case{1, 16}, Case{7, 16}, Case{8, 16}, Case{9, 32}, Case{16, 32}, Case{17, 48},
                   Case{40, 80}}) {
        std::string text(c.plain, 'a');
        EXPECT_EQ(KVEncryption::encryptString(text, kKey).size(), c.stored) << c.plain;
    }
}

TEST(KVEncryption, EmptyTextBothWays) {
    // No bytes means no block, so nothing is padded or enciphered.
    EXPECT_EQ(KVEncryption::encryptString("", kKey), "");
    EXPECT_EQ(KVEncryption::decryptString("", kKey), "");
}

TEST(KVEncryption, OnlyTheFirstBlockIsEnciphered) {
    // "12345678" fills block 0 exactly; '<' is 0x3C, the letters "NM".
    std::string stored = KVEncryption::encryptString("12345678<", kKey);
    ASSERT_EQ(stored.size(), 32u);

    uint8_t block[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    // Works in place on exactly eight bytes, so the array now holds the enciphered block.
    encrypt(block, kKey.data());
    EXPECT_EQ(stored.substr(0, 16), letters(std::string(reinterpret_cast<char*>(block), 8)));
    // The second block is '<' and seven zero bytes of padding, each zero spelled "KA".
    EXPECT_EQ(stored.substr(16), "NMKAKAKAKAKAKAKA");
}

TEST(KVEncryption, ExactBlockHasNoPadding) {
    std::string stored = KVEncryption::encryptString("abcdefgh", kKey);
    EXPECT_EQ(stored.size(), 16u);
    EXPECT_EQ(KVEncryption::decryptString(stored, kKey), "abcdefgh");
}

TEST(KVEncryption, ShortTextIsZeroPaddedInsideTheEncipheredBlock) {
    std::string stored = KVEncryption::encryptString("<", kKey);
    // The padding goes in before the cipher runs, so the zeros are scrambled along with the text.
    uint8_t block[8] = {0x3C, 0, 0, 0, 0, 0, 0, 0};
    encrypt(block, kKey.data());
    EXPECT_EQ(stored, letters(std::string(reinterpret_cast<char*>(block), 8)));
}

TEST(KVEncryption, RoundTripsSevenBitTexts) {
    // The last text ends in 0x7F, the highest byte that still reads back.
    for (std::string text : {"1", "0", "-3", "2000", "0.500000", "score_0", "gplayconnected",
                             "{\"puritems\":[2000],\"purisnotnew\":[2000]}", "~ !\x7f"}) {
        std::string stored = KVEncryption::encryptString(text, kKey);
        EXPECT_EQ(stored.find_first_not_of("KLMNOPQRSTUVWXYZABCDEFGHIJ"), std::string::npos);
        EXPECT_EQ(KVEncryption::decryptString(stored, kKey), text);
    }
}

// The store finds its entries by the enciphered name, so a name has to give the same letters each
// time.
TEST(KVEncryption, SameTextAlwaysGivesTheSameLetters) {
    EXPECT_EQ(KVEncryption::encryptString("coins", kKey),
              KVEncryption::encryptString("coins", kKey));
}

TEST(KVEncryption, SharedFirstBlockDiffersOnlyAfterSixteenLetters) {
    std::string a = KVEncryption::encryptString("abcdefgh_one", kKey);
    std::string b = KVEncryption::encryptString("abcdefgh_two", kKey);
    EXPECT_EQ(a.substr(0, 16), b.substr(0, 16));
    EXPECT_NE(a, b);
}

TEST(KVEncryption, ZeroByteEndsTheText) {
    // The length is passed because a plain literal would stop at the zero. Once stored, that zero
    // looks just like padding, so reading ends there.
    std::string stored = KVEncryption::encryptString(std::string("ab\0cd", 5), kKey);
    EXPECT_EQ(KVEncryption::decryptString(stored, kKey), "ab");
}

TEST(KVEncryption, HighBytesAnywhereMakeTheWholeTextUnreadable) {
    // A UTF-8 letter in block 0 and one past it.
    for (std::string text : {"\xC3\xA9t\xC3\xA9", "abcdefgh\xC3\xA9", "\x80", "abc\xFF"}) {
        std::string stored = KVEncryption::encryptString(text, kKey);
        // Writing such a text raises no error and gives a normal length. The loss shows only when
        // it is read.
        EXPECT_EQ(stored.size() % 16, 0u);
        EXPECT_EQ(KVEncryption::decryptString(stored, kKey), "") << stored;
    }
}

TEST(KVEncryption, DamagedLetterFormsDecodeToEmpty) {
    std::string good = KVEncryption::encryptString("hello world", kKey);
    std::string badFirst = good;
    // The text takes 32 letters, so positions 20 and 21 are the two letters of one pair in the
    // second block, which the cipher does not touch.
    badFirst[20] = 'A'; // first letters run from K to Z
    std::string badSecond = good;
    badSecond[21] = 'Q'; // second letters run from A to P
    std::string lower = good;
    lower[2] = char(lower[2] + ('a' - 'A'));
    // "KAKA" has proper letters but makes only two bytes, not a block. The last text has the right
    // length of 16 but the wrong characters.
    for (const std::string& damaged : {good.substr(0, 15), std::string("KAKA"), badFirst, badSecond,
                                       lower, std::string("hello, world!!!!")}) {
        EXPECT_EQ(KVEncryption::decryptString(damaged, kKey), "") << damaged;
    }
}

TEST(KVEncryption, TrailingOddLetterIsIgnored) {
    std::string stored = KVEncryption::encryptString("hello world", kKey);
    // With 33 letters the last one has no partner and is dropped, which leaves the 32 of the two
    // whole blocks.
    EXPECT_EQ(KVEncryption::decryptString(stored + "K", kKey), "hello world");
}

TEST(KVEncryption, WrongKeyDoesNotGiveThePlainText) {
    const TeaKey other = {1, 2, 3, 4};
    std::string stored = KVEncryption::encryptString("2000", kKey);
    // Not compared with an empty text, since nothing in the stored form marks the key: a wrong one
    // gives scrambled bytes that could by chance be readable.
    EXPECT_NE(KVEncryption::decryptString(stored, other), "2000");
}

// Data on players' devices was written with the shipped key; a build that
// changed it by accident would read every value as absent. Skipped when the
// build sets its own key on purpose.
TEST(KVEncryption, BuildKeyStillReadsShippedData) {
    const TeaKey shipped = {0x5D3A91C7, 0x2F84E06B, 0xA1C95D32, 0x7E0B4F18};
    if (KVEncryption::key() != shipped) {
        GTEST_SKIP() << "build uses its own cipher key";
    }
    // One check for each direction. If "coins" gave other letters the store would no longer find
    // the entry, and if the second line failed, values would be lost.
    EXPECT_EQ(KVEncryption::encryptString("coins"), "NAZMOFLPUJUHWMOH");
    EXPECT_EQ(KVEncryption::decryptString("ULQHMMQLWLOPKCYH"), "2000");
}

} // namespace
