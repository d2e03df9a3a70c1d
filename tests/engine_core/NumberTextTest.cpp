// Numbers as text: the C library's way, which the phone's and the browser's
// builds use, gives what this computer's std::from_chars and std::to_chars
// give, so a value written on one reads back alike on the other.
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::NumberText;

// One shape for the outcome of both readers, so they can be compared. A float result is widened to
// double, which is exact and hides no difference.
struct Read {
    long length = -1; // characters read; -1: refused
    double value = 0;
};

// The reader takes the begin, the end and a value to fill, and returns where it stopped, or null
// if it refused the text. The value starts at -7, which none of the sample texts spells, so a
// reader that reports success without storing a number is caught.
template <typename T, typename Reader> Read readWith(const std::string& text, Reader reader) {
    T value = T(-7);
    const char* stop = reader(text.data(), text.data() + text.size(), value);
    if (stop == nullptr) {
        return {};
    }
    return {static_cast<long>(stop - text.data()), static_cast<double>(value)};
}

// This is the reference. Every error becomes a refusal, including a number out of range, so
// "1e400" counts as refused although from_chars recognises its form.
template <typename T> Read fromChars(const std::string& text) {
    return readWith<T>(text, [](const char* b, const char* e, T& v) -> const char* {
        auto [stop, error] = std::from_chars(b, e, v);
        return error == std::errc() ? stop : nullptr;
    });
}

void expectSame(const Read& got, const Read& want, const char* what) {
    EXPECT_EQ(got.length, want.length) << what;
    // Values are compared when both sides accepted the text; if one refused, the lengths have
    // already differed above.
    if (got.length >= 0 && want.length >= 0) {
        // NaN is unequal even to itself, so it needs its own test. The sign bit is checked further
        // down because -0 equals 0 in a comparison, and "-0" must keep its sign.
        if (std::isnan(want.value)) {
            EXPECT_TRUE(std::isnan(got.value)) << what;
        } else {
            EXPECT_EQ(got.value, want.value) << what;
            EXPECT_EQ(std::signbit(got.value), std::signbit(want.value)) << what;
        }
    }
}

class NumberTextReadTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NumberTextReadTest, ReadsAsFromCharsDoes) {
    const std::string text = GetParam();
    // The type of the last parameter selects the double or float form, which the bare function
    // name could not do when passed to a template.
    const auto cDouble = [](const char* b, const char* e, double& v) {
        return NumberText::cRead(b, e, v);
    };
    const auto cFloat = [](const char* b, const char* e, float& v) {
        return NumberText::cRead(b, e, v);
    };
    const auto libDouble = [](const char* b, const char* e, double& v) {
        return NumberText::read(b, e, v);
    };
    const auto libFloat = [](const char* b, const char* e, float& v) {
        return NumberText::read(b, e, v);
    };
    expectSame(readWith<double>(text, cDouble), fromChars<double>(text), "C library, double");
    expectSame(readWith<float>(text, cFloat), fromChars<float>(text), "C library, float");
    expectSame(readWith<double>(text, libDouble), fromChars<double>(text), "double");
    expectSame(readWith<float>(text, libFloat), fromChars<float>(text), "float");
}

// Many of these texts are ones where strtod and from_chars disagree: strtod skips leading space,
// takes a plus sign and reads hexadecimal, while from_chars refuses " 1" and "+1" and reads just
// the 0 of "0x10". An unfinished exponent is left unread, so "2.5e" has length 3. "1e39" fits a
// double but not a float, so its two forms give different outcomes.
INSTANTIATE_TEST_SUITE_P(Texts, NumberTextReadTest,
                         ::testing::Values("0", "0.5", "1", "-0.25", "-0", ".5", "5.",
                                           "0.001041666666666666667",
                                           "0.1000000000000000055511151231257827", "1e-3", "1E+2",
                                           "2.5e", "2.5e+", "1.5xyz", "0x10", "-0x1p3", "+1", " 1",
                                           "\t1", "", "-", ".", "abc", "inf", "-Infinity", "nan",
                                           "1e400", "-1e400", "3.4028235e38", "1e39",
                                           "123456.789012345678", "1,5"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold just letters, digits and underscores and must
                             // differ. The index keeps apart texts such as "-" and ".", which both
                             // turn into "_".
                             std::string name = "t" + std::to_string(info.index) + "_";
                             for (const char* c = info.param; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// The digits of a number's text that carry its value: no sign, point,
// exponent, nor leading and trailing zeros.
std::string significant(const std::string& text) {
    std::string digits;
    // The exponent is cut off first, or its digits would count as well. "1.50e-07" gives "150"
    // here and "15" once the zeros are trimmed.
    for (char c : text.substr(0, text.find_first_of("eE"))) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    // For a zero there is no other digit to find, so this erases everything and the result is
    // empty.
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

std::vector<double> sampleValues() {
    // 0.3f widened to double is not the double 0.3, so its shortest text is much longer than
    // "0.3".
    std::vector<double> values = {0.0,  0.5,    1.0,   1.0 / 3, 0.1,  1e-4,          123456.789,
                                  1e21, 1e-300, -2.75, 100.0,   0.3f, 1.0 / 7 * 1e-7};
    for (int k = 0; k <= 960; k += 7) {
        values.push_back(k / 960.0); // a recording's touch points
        values.push_back(k / 540.0);
    }
    return values;
}

TEST(NumberTextTest, ShortestTextReadsBackWithAsFewDigitsAsToChars) {
    for (double value : sampleValues()) {
        char buffer[64];
        auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(error, std::errc());
        const std::string want(buffer, stop);
        for (const std::string& text :
             {NumberText::shortest(value), NumberText::cShortest(value)}) {
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
            // Digits alone are compared, since the C library's form may place the point or write
            // the exponent differently. The strtod check above makes sure that the value is the
            // same.
            EXPECT_EQ(significant(text), significant(want)) << text << " and " << want;
        }
        EXPECT_EQ(NumberText::shortest(value), want);
    }
}

TEST(NumberTextTest, FixedTextIsToCharsFixed) {
    for (double value : sampleValues()) {
        for (int decimals : {0, 2, 6}) {
            // The longest text here comes from 1e21: 22 digits, a point and 6 decimals, far below
            // the buffer's size.
            char buffer[512];
            auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                               std::chars_format::fixed, decimals);
            ASSERT_EQ(error, std::errc());
            const std::string want(buffer, stop);
            EXPECT_EQ(NumberText::cFixed(value, decimals), want) << value << " " << decimals;
            EXPECT_EQ(NumberText::fixed(value, decimals), want) << value << " " << decimals;
        }
    }
    EXPECT_EQ(NumberText::fixed(0.3f, 6), "0.300000") << "a stored float, as \"%f\" has it";
}

} // namespace
