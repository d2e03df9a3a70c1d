/*
 * Turns plain text into capital letters and back. Encoding pads with zeros, enciphers, then spells
 * each byte as two letters; decoding checks the letters, rebuilds the bytes, deciphers and stops
 * at the first zero. The overloads without a key use the build's key, and decoding reports failure
 * only by an empty result.
 */
#include "progress/KVEncryption.h"

#include <vector>

#ifndef PLINKZAR_CIPHER_KEY
#error "PLINKZAR_CIPHER_KEY must be defined by the build (four 32-bit words)"
#endif

namespace plinkzar {

namespace {

constexpr size_t kBlock = 8;

char highLetter(uint8_t byte) {
    return char('K' + (byte >> 4));
}
char lowLetter(uint8_t byte) {
    return char('A' + (byte & 0x0F));
}

} // namespace

const TeaKey& KVEncryption::key() {
    static const TeaKey buildKey = {PLINKZAR_CIPHER_KEY};
    return buildKey;
}

std::string KVEncryption::encryptString(const std::string& text) {
    return encryptString(text, key());
}

std::string KVEncryption::encryptString(const std::string& text, const TeaKey& k) {
    if (text.empty()) {
        return {};
    }
    // Rounds up to whole blocks: 5 characters give (5 + 7) / 8 * 8 = 8 bytes, 8 stay 8, and 9
    // become 16.
    size_t padded = (text.size() + kBlock - 1) / kBlock * kBlock;
    std::vector<uint8_t> buffer(padded, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        buffer[i] = static_cast<uint8_t>(text[i]);
    }
    encrypt(buffer.data(), k.data());

    std::string letters;
    letters.reserve(padded * 2);
    for (uint8_t byte : buffer) {
        letters += highLetter(byte);
        letters += lowLetter(byte);
    }
    return letters;
}

std::string KVEncryption::decryptString(const std::string& text) {
    return decryptString(text, key());
}

std::string KVEncryption::decryptString(const std::string& text, const TeaKey& k) {
    // Fewer than 16 letters cannot hold the enciphered block; encryptString
    // never writes such a text, so it is treated as damaged.
    if (text.size() < kBlock * 2) {
        return {};
    }
    // The division drops an odd last letter, so 17 letters decode like the first 16.
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        char high = text[2 * i];
        char low = text[2 * i + 1];
        if (high < 'K' || high > 'Z' || low < 'A' || low > 'P') {
            return {};
        }
        // Undoes the two letter functions: "OK" gives 'O' - 'K' = 4 and 'K' - 'A' = 10, so the
        // byte 0x4A.
        bytes[i] = static_cast<uint8_t>(((high - 'K') << 4) | (low - 'A'));
    }
    decrypt(bytes.data(), k.data());

    std::string plain;
    for (uint8_t byte : bytes) {
        // The first zero is taken as the start of the padding, so a text holding a zero byte of
        // its own reads back cut short there.
        if (byte == 0) {
            break;
        }
        if (byte >= 0x80) {
            // One such byte rejects the whole text, including the characters already gathered.
            return {};
        }
        plain += static_cast<char>(byte);
    }
    return plain;
}

} // namespace plinkzar
