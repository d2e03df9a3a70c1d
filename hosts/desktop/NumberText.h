// Decimal text of doubles for the input scripts and recordings: read
// exactly, and written as the shortest text that reads back as the same
// value, in the "C" notation whatever the locale.
//
// Where the C++ library converts floating-point numbers itself
// (std::from_chars and std::to_chars, __cpp_lib_to_chars) it does; the
// browser build's library has only their integer forms, so there strtod
// reads (correctly rounded; the program never changes the "C" locale) and
// the shortest of "%.1g" to "%.17g" that reads back writes.
#pragma once

#include <string>

namespace desktop {

class NumberText {
public:
    /// The whole of [begin, end) as a number: false when empty, with
    /// anything after the number, or out of range.
    static bool read(const char* begin, const char* end, double& value);
    /// The shortest text that read() turns back into exactly `value`.
    static std::string shortest(double value);
};

} // namespace desktop
