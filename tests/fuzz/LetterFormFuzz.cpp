// The letter form of the enciphered store: any text decodes without harm to
// a 7-bit text, and every 7-bit text comes back from its own letter form,
// whose letters past the 16th are the plain bytes in letter pairs.
#include "FuzzCheck.h"

#include "progress/KVEncryption.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace plinkzar;

namespace {

std::string letterPairs(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(static_cast<char>('K' + (c >> 4)));
        out.push_back(static_cast<char>('A' + (c & 15)));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (unsigned char c : KVEncryption::decryptString(input)) {
        fuzz::check(c != 0 && c < 0x80, "a decoded text holds 7-bit bytes only");
    }

    // The same bytes as a text the store would write: 7 bits, no zero.
    std::string text;
    for (unsigned char c : input) {
        if ((c & 0x7f) != 0) {
            text.push_back(static_cast<char>(c & 0x7f));
        }
    }
    const std::string stored = KVEncryption::encryptString(text);
    if (text.empty()) {
        fuzz::check(stored.empty(), "the empty text is stored as the empty text");
        return 0;
    }
    const size_t padded = (text.size() + 7) / 8 * 8;
    fuzz::check(stored.size() == 2 * padded, "the letter form is two letters a padded byte");
    for (size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        fuzz::check(i % 2 == 0 ? c >= 'K' && c <= 'Z' : c >= 'A' && c <= 'P',
                    "letters are K..Z then A..P");
    }
    std::string tail = text.size() > 8 ? text.substr(8) : std::string();
    tail.resize(padded > 8 ? padded - 8 : 0, '\0');
    fuzz::check(stored.substr(16) == letterPairs(tail),
                "past the first block the letters are the plain bytes");
    fuzz::check(KVEncryption::decryptString(stored) == text, "decrypt(encrypt(text)) is text");
    return 0;
}
