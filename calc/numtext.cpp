#include "calc/numtext.h"

#include "calc/numtext_chars.h"
#include "calc/numtext_powers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace calc::numtext {
namespace {

// An exponent written with more digits than this is held at this value: every number with
// such an exponent is far outside a double anyway, and the sum below must not overflow.
constexpr long long kExponentCap = 1'000'000'000;

// The largest power of ten in a double is 1e308 (the largest double is about 1.8e308): a number
// 0.d x 10^e with e above 309 cannot be held. Below 10^-324, half the smallest subnormal, every
// number reads as zero. Between these bounds the conversion itself decides.
constexpr long long kHighestDecimalExponent = 309;
constexpr long long kLowestDecimalExponent = -324;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a number begins: past the leading spaces and an optional sign, which sets negative.
std::size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

double SignedZero(bool negative) {
    return negative ? -0.0 : 0.0;
}

// Plain decimals with this many digits at most are below 10^15 < 2^53: an exact integer in a
// double.
constexpr std::size_t kMostExactDigits = 15;
using detail::kExactPowersOfTen;

} // namespace

// Read without building any text. The digits form an exact integer and the power of ten is exact,
// so the one correctly rounded division gives the double nearest to the number written, which is
// what the general way below gives too.
std::optional<ShortDecimal> ParseShortDecimal(std::string_view text) {
    const std::size_t n = text.size();
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(text, negative);
    std::uint64_t digits = 0;
    std::size_t digitCount = 0;
    std::size_t decimals = 0;
    bool sawPoint = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++digitCount;
            decimals += sawPoint ? 1 : 0;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
        if (digitCount > kMostExactDigits) {
            return std::nullopt;
        }
    }
    if (digitCount == 0) {
        return std::nullopt;
    }
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
    return ShortDecimal{negative ? -magnitude : magnitude, static_cast<int>(decimals)};
}

namespace {

// The parts of a number in the general syntax, as written.
struct WrittenNumber {
    bool negative = false;
    std::string digits;        // the mantissa's digits, without the point
    std::size_t intDigits = 0; // how many of them stand before the point
    long long exponent = 0;    // the exponent written after "E", held at kExponentCap
};

// Reads the mantissa from position i: digits holding at most one point. Returns whether it had
// a digit or a point at all; i ends on the first character after it.
bool ReadMantissa(std::string_view text, std::size_t& i, WrittenNumber& number) {
    bool sawPoint = false;
    bool sawMantissa = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            number.digits.push_back(c);
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            number.intDigits = number.digits.size();
        } else {
            break;
        }
        sawMantissa = true;
    }
    if (!sawPoint) {
        number.intDigits = number.digits.size();
    }
    return sawMantissa;
}

// Reads an exponent ("E" or "e", an optional sign, at least one digit) from position i, when
// one begins there. Nothing when it begins but has no digit; otherwise whether there was one.
std::optional<bool> ReadExponent(std::string_view text, std::size_t& i, WrittenNumber& number) {
    const std::size_t n = text.size();
    if (i == n || (text[i] != 'E' && text[i] != 'e')) {
        return false;
    }
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negativeExponent = text[i] == '-';
        ++i;
    }
    if (i == n || !IsDigit(text[i])) {
        return std::nullopt;
    }
    for (; i < n && IsDigit(text[i]); ++i) {
        if (number.exponent < kExponentCap) {
            number.exponent = number.exponent * 10 + (text[i] - '0');
        }
    }
    if (negativeExponent) {
        number.exponent = -number.exponent;
    }
    return true;
}

// The double nearest to the number written, an infinity of its sign when it is too large.
std::optional<double> ValueOf(const WrittenNumber& number) {
    const bool negative = number.negative;
    // Bring the number to the form 0.significant x 10^decimalExponent, with no leading zero.
    const std::size_t leadingZeros = number.digits.find_first_not_of('0');
    if (leadingZeros == std::string::npos) {
        return SignedZero(negative);
    }
    const long long decimalExponent = static_cast<long long>(number.intDigits) -
                                      static_cast<long long>(leadingZeros) + number.exponent;
    if (decimalExponent > kHighestDecimalExponent) {
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (decimalExponent < kLowestDecimalExponent) {
        return SignedZero(negative);
    }

    std::string canonical = "0.";
    canonical.append(number.digits, leadingZeros, std::string::npos);
    canonical += 'e';
    canonical += std::to_string(decimalExponent);

    bool outOfRange = false;
    const std::optional<double> magnitude =
        detail::NearestDouble(canonical.data(), canonical.data() + canonical.size(), outOfRange);
    if (outOfRange) {
        if (decimalExponent > 0) {
            return negative ? -HUGE_VAL : HUGE_VAL;
        }
        return SignedZero(negative);
    }
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

// ParseNumber, with a number too large for a double read as an infinity of its sign.
std::optional<double> ReadNumber(std::string_view text) {
    // The everyday case first; anything else, errors included, the general way decides.
    if (const std::optional<ShortDecimal> simple = ParseShortDecimal(text)) {
        return simple->value;
    }
    WrittenNumber number;
    std::size_t i = SkipBlanksAndSign(text, number.negative);
    const bool sawMantissa = ReadMantissa(text, i, number);
    const std::optional<bool> sawExponent = ReadExponent(text, i, number);
    if (!sawExponent || i != text.size() || (!sawMantissa && !*sawExponent)) {
        return std::nullopt;
    }
    return ValueOf(number);
}

} // namespace

std::optional<double> ParseNumber(std::string_view text) {
    const std::optional<double> number = ReadNumber(text);
    if (number && std::isinf(*number)) {
        return std::nullopt;
    }
    return number;
}

bool HasNumberSyntax(std::string_view text) {
    return ReadNumber(text).has_value();
}

} // namespace calc::numtext
