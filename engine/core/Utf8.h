// UTF-8 in and out, for the text the engine hands to others one code point
// at a time (the JNI helper's Java strings, the glyphs of a label).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// The code point malformed input reads as.
constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes one code point of UTF-8 at s[i] (of n bytes; i advanced past it);
/// malformed, overlong and surrogate encodings yield U+FFFD and consume one
/// byte.
char32_t decodeUtf8(const unsigned char* s, size_t n, size_t& i);
/// Appends the UTF-8 form of cp.
void appendUtf8(std::string& out, char32_t cp);

} // namespace engine
