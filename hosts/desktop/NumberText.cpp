/*
 * Converts doubles to decimal text and back, through to_chars and from_chars where the library has
 * them for floating point, else through snprintf and strtod.
 */
#include "NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace desktop {

bool NumberText::read(const char* begin, const char* end, double& value) {
    if (begin == end) {
        return false;
    }
#if defined(__cpp_lib_to_chars)
    auto [ptr, error] = std::from_chars(begin, end, value);
    return error == std::errc() && ptr == end;
#else
    // strtod wants the text to end; it also takes spaces and hex that
    // from_chars refuses, so those are refused first.
    const std::string text(begin, end);
    // text[0] exists because an empty range has already returned; the plus is refused because
    // from_chars refuses it too.
    if (text.find_first_of(" \t\n\v\f\rxX") != std::string::npos || text[0] == '+') {
        return false;
    }
    char* stop = nullptr;
    errno = 0;
    double read = std::strtod(text.c_str(), &stop);
    if (errno == ERANGE || stop != text.c_str() + text.size()) {
        return false;
    }
    value = read;
    return true;
#endif
}

std::string NumberText::shortest(double value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
#else
    // Seventeen significant digits suffice for any finite double. For 0.12, one digit gives "0.1",
    // which reads back as another value, and two give "0.12", which ends the loop.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
#endif
}

} // namespace desktop
