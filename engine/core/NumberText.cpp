#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// The text strtod may read: what from_chars would read of [begin, end).
// Blanks and '+' in front are refused (empty), and a hexadecimal prefix is
// cut to its "0", which is all from_chars reads of it.
std::string decimalText(const char* begin, const char* end) {
    if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+') {
        return {};
    }
    std::string text(begin, end);
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        text.resize(digits + 1);
    }
    return text;
}

template <typename T, typename Parse>
const char* cReadWith(const char* begin, const char* end, T& value, Parse parse) {
    const std::string text = decimalText(begin, end);
    if (text.empty()) {
        return nullptr;
    }
    char* stop = nullptr;
    errno = 0;
    const T read = parse(text.c_str(), &stop);
    if (stop == text.c_str() || errno == ERANGE) {
        return nullptr;
    }
    value = read;
    return begin + (stop - text.c_str());
}

template <typename T> const char* readWithLibrary(const char* begin, const char* end, T& value) {
#if defined(__cpp_lib_to_chars)
    auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() ? stop : nullptr;
#else
    return NumberText::cRead(begin, end, value);
#endif
}

} // namespace

const char* NumberText::read(const char* begin, const char* end, double& value) {
    return readWithLibrary(begin, end, value);
}

const char* NumberText::read(const char* begin, const char* end, float& value) {
    return readWithLibrary(begin, end, value);
}

std::string NumberText::shortest(double value) {
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, stop) : cShortest(value);
#else
    return cShortest(value);
#endif
}

std::string NumberText::fixed(double value, int decimals) {
#if defined(__cpp_lib_to_chars)
    char buffer[384]; // the largest double in fixed notation, and its decimals
    auto [stop, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, stop) : cFixed(value, decimals);
#else
    return cFixed(value, decimals);
#endif
}

const char* NumberText::cRead(const char* begin, const char* end, double& value) {
    return cReadWith(begin, end, value,
                     [](const char* s, char** stop) { return std::strtod(s, stop); });
}

const char* NumberText::cRead(const char* begin, const char* end, float& value) {
    return cReadWith(begin, end, value,
                     [](const char* s, char** stop) { return std::strtof(s, stop); });
}

std::string NumberText::cShortest(double value) {
    // The fewest significant digits that read back as the same value; 17
    // always do. Written as "%g" does, which picks plain or exponent form.
    char buffer[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

std::string NumberText::cFixed(double value, int decimals) {
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<size_t>(size));
    return text;
}

} // namespace engine
