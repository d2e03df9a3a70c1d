/*
 * Converts between UTF-8 bytes and code points, one code point per call and with no state kept in
 * between. The caller owns the index, which must be below n on entry since s[i] is read first;
 * each call moves it on by at least one byte, so a loop over malformed input still ends. The
 * encoder picks the length from the size of cp and checks nothing else.
 */
#include "engine/core/Utf8.h"

namespace engine {

char32_t decodeUtf8(const unsigned char* s, size_t n, size_t& i) {
    unsigned char b = s[i];
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacementCharacter;
    }
    // The last byte needed sits at i + extra: a three-byte lead at i = 4 needs n to be at least 7.
    if (i + static_cast<size_t>(extra) >= n) {
        ++i; // truncated sequence
        return kReplacementCharacter;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = s[i + k];
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacementCharacter;
    }
    i += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace engine
