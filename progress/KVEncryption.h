// The stored letter form of every enciphered value and key name.
//
// A text is zero-padded to a multiple of 8 bytes, its first 8-byte block is
// enciphered with TEA, and every byte is written as two capital letters
// ('K' + high nibble, 'A' + low nibble). Only block 0 depends on the key, and
// there is no salt: a key name always maps to the same entry name, which is
// what lets the store find its entries again. This format is what players'
// devices already hold, so it is kept bit for bit.
//
// The key is a build setting (PLINKZAR_CIPHER_KEY), shared by every build so
// that data written by an earlier build stays readable.
#pragma once

#include "progress/TeaCipher.h"

#include <string>

namespace plinkzar {

class KVEncryption {
public:
    /// The build's cipher key.
    static const TeaKey& key();

    /// The stored letter form of text; the empty text gives the empty text.
    static std::string encryptString(const std::string& text);
    static std::string encryptString(const std::string& text, const TeaKey& key);

    /// The plain text of a stored letter form, or the empty text when the
    /// input is empty or does not decode: shorter than one block, letters
    /// outside the two letter ranges, or a plain byte of 0x80 or above.
    static std::string decryptString(const std::string& text);
    static std::string decryptString(const std::string& text, const TeaKey& key);
};

} // namespace plinkzar
