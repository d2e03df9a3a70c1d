// Numbers as text and back, the same on every C++ library the game is built
// with, whatever the process locale: the decimal point is always '.'.
//
// Where the library has the floating-point overloads of std::from_chars and
// std::to_chars (libstdc++ on a computer) they do the work. The phone's and
// the browser's C++ library (libc++) lack some of them, so there the C
// library does it (strtod, snprintf) under the same rules as from_chars:
// no leading blanks, no '+', no hexadecimal, the value rounded correctly.
// Their C libraries format numbers in the "C" locale only, and the game
// never sets another. Both ways are compiled on every build (the C
// library's as the `c...` functions), so a computer's tests hold them to
// the same answers.
#pragma once

#include <string>

namespace engine {

class NumberText {
public:
    /// Reads a number at the start of [begin, end) as std::from_chars does
    /// (general format): the end of what was read, or nullptr when no
    /// number starts there or it is out of the type's range (value then
    /// unchanged).
    static const char* read(const char* begin, const char* end, double& value);
    static const char* read(const char* begin, const char* end, float& value);
    /// The shortest text that reads back as exactly value (the C library's
    /// way has as few digits but may choose the other of the plain and the
    /// exponent form).
    static std::string shortest(double value);
    /// Fixed notation with `decimals` decimals, as "%.*f" writes it.
    static std::string fixed(double value, int decimals);

    /// The C library's way of the above, whatever the C++ library has.
    static const char* cRead(const char* begin, const char* end, double& value);
    static const char* cRead(const char* begin, const char* end, float& value);
    static std::string cShortest(double value);
    static std::string cFixed(double value, int decimals);
};

} // namespace engine
