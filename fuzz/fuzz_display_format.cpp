// Any double, width, number of decimals and label format, as the display writes them.
//
// The expected texts come from the C library's printf, which rounds the exact binary value
// correctly in the rounding mode of the moment: to the nearest, ties to even. The display rounds
// ties away from zero instead, so where the exact value lies exactly halfway, the expectation is
// printf's text in the rounding mode towards the infinity of the value's sign. Beyond the digits:
//   - FormatFixed is right-aligned with blanks to at least the width, never cut;
//   - FormatLabel has blanks only on the right, up to the pad width;
//   - no text of a finite value is "-0" or carries a "+", and every one reads back by
//     ParseNumber; NaN and the infinities are "NAN", "INF" and "-INF" and do not.

#include "calc/numtext.h"
#include "fuzz/property.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Ranges of the arguments tried. The display uses widths up to 6, up to 1 decimal and the label
// formats of 3 and 4 digits; the wider ranges cover the rounding's carries and long paddings,
// and negative arguments, which count as 0 (decimals, width) or 1 (precision).
constexpr int kLowestArgument = -2;
constexpr int kHighestWidth = 40;
constexpr int kHighestDecimals = 24;
constexpr int kHighestPrecision = 20;
// Values made as an integer over 10^k or 2^k: decimal readings and exact binary fractions, the
// ties (7.25, 0.5) among them.
constexpr int kHighestDecimalScale = 9;
constexpr int kHighestBinaryScale = 12;
// Steps of one ulp around such a value, to either side.
constexpr int kMostUlpSteps = 2;
// The exact decimal expansion of a double: 309 digits before the point and up to 1074 after it
// (2^-1074 is the smallest subnormal).
constexpr int kExactDecimals = 1074;
constexpr std::size_t kExactTextCapacity = 1400;

constexpr int kHumidityWidth = 3;
constexpr int kDewPointDecimals = 1;

struct ExactDecimal {
    std::string digits;   // all digits of |value|, without the point
    std::size_t point{0}; // how many of them stand before the point
};

ExactDecimal Exact(double value) {
    char text[kExactTextCapacity];
    const int n = std::snprintf(text, sizeof text, "%.*f", kExactDecimals, std::fabs(value));
    ExactDecimal exact;
    for (int i = 0; i < n; ++i) {
        if (text[i] == '.') {
            exact.point = exact.digits.size();
        } else {
            exact.digits.push_back(text[i]);
        }
    }
    return exact;
}

// Whether the digits from `cut` on are exactly a 5 followed by zeros: halfway between the two
// numbers that keep the digits before `cut`.
bool IsTieAt(const ExactDecimal& exact, std::size_t cut) {
    if (cut >= exact.digits.size() || exact.digits[cut] != '5') {
        return false;
    }
    return exact.digits.find_first_not_of('0', cut + 1) == std::string::npos;
}

// printf's text of the value; where the value is a tie, rounded away from zero.
std::string Printf(const char* format, int precision, double value, bool tie = false) {
    char text[kExactTextCapacity];
    if (tie) {
        std::fesetround(value < 0 ? FE_DOWNWARD : FE_UPWARD);
    }
    std::snprintf(text, sizeof text, format, precision, value);
    std::fesetround(FE_TONEAREST);
    return text;
}

bool HasNonZeroDigit(std::string_view text) {
    return text.find_first_of("123456789") != std::string_view::npos;
}

// printf writes a value that rounds to zero as "-0.0"; the display never shows that sign.
std::string WithoutNegativeZero(std::string text) {
    if (!text.empty() && text.front() == '-' && !HasNonZeroDigit(text)) {
        text.erase(0, 1);
    }
    return text;
}

std::string ExpectedFixed(double value, const ExactDecimal& exact, int decimals) {
    const bool tie = IsTieAt(exact, exact.point + static_cast<std::size_t>(decimals));
    return WithoutNegativeZero(Printf("%.*f", decimals, value, tie));
}

// printf's "%G" with the exponent as the labels write it: "E" and "-" for a negative exponent
// only, no leading zeros ("1.2E+04" -> "1.2E4", "3E-05" -> "3E-5").
std::string ExpectedLabel(double value, const ExactDecimal& exact, int precision) {
    const std::size_t first = exact.digits.find_first_not_of('0');
    const bool tie =
        first != std::string::npos && IsTieAt(exact, first + static_cast<std::size_t>(precision));
    std::string text = WithoutNegativeZero(Printf("%.*G", precision, value, tie));
    const std::size_t e = text.find('E');
    if (e != std::string::npos) {
        const bool negative = text[e + 1] == '-';
        std::size_t digits = e + 2;
        while (digits + 1 < text.size() && text[digits] == '0') {
            ++digits;
        }
        text = text.substr(0, e) + (negative ? "E-" : "E") + text.substr(digits);
    }
    return text;
}

std::string_view NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

// The text without its padding, after checking the padding: blanks only on the padded side,
// exactly as many as bring the text to `width`.
std::string_view Unpadded(std::string_view text, int width, bool padLeft, std::string_view what) {
    const std::size_t first = text.find_first_not_of(' ');
    fuzz::Require(first != std::string_view::npos, what, "not blanks only");
    const std::size_t last = text.find_last_not_of(' ');
    const std::string_view body = text.substr(first, last + 1 - first);
    const std::size_t pad = text.size() - body.size();
    fuzz::Require(padLeft ? last + 1 == text.size() : first == 0, what,
                  "blanks on the wrong side: \"" + fuzz::Visible(text) + "\"");
    fuzz::Require(body.find(' ') == std::string_view::npos, what,
                  "a blank inside the text: \"" + fuzz::Visible(text) + "\"");
    const auto wanted = static_cast<std::size_t>(std::max(width, 0));
    fuzz::Require(pad == (body.size() < wanted ? wanted - body.size() : 0), what,
                  "padded to " + std::to_string(width) + ": \"" + fuzz::Visible(text) + "\"");
    return body;
}

void CheckNumberText(std::string_view body, double value, std::string_view what) {
    fuzz::Require(body.find('+') == std::string_view::npos, what, "no \"+\" in any text");
    fuzz::Require(!std::isfinite(value) || body.front() != '-' || HasNonZeroDigit(body), what,
                  "no \"-0\"");
    const auto back = calc::numtext::ParseNumber(body);
    if (std::isfinite(value)) {
        // Rounding can carry a value next to the largest double beyond it ("2E308" for
        // 1.8e308 with one digit); only such a text is too large to read back.
        fuzz::Require(back.has_value() ||
                          std::isinf(std::strtod(std::string(body).c_str(), nullptr)),
                      what, "reads back: " + std::string(body));
    } else {
        fuzz::Require(!back.has_value(), what, "NAN and INF do not read as numbers");
    }
}

void CheckFixed(double value, const ExactDecimal& exact, int width, int decimals) {
    const std::string text = calc::numtext::FormatFixed(value, width, decimals);
    constexpr std::string_view what = "FormatFixed";
    const std::string_view body = Unpadded(text, width, true, what);
    const std::string expected = std::isfinite(value)
                                     ? ExpectedFixed(value, exact, std::max(decimals, 0))
                                     : std::string(NonFiniteText(value));
    fuzz::Require(body == expected, what,
                  "\"" + text + "\" where \"" + expected + "\" is due, " +
                      std::to_string(decimals) + " decimals, value " + Printf("%.*g", 17, value));
    CheckNumberText(body, value, what);
}

void CheckLabel(double value, const ExactDecimal& exact, int precision, int padWidth) {
    const std::string text = calc::numtext::FormatLabel(value, precision, padWidth);
    constexpr std::string_view what = "FormatLabel";
    const std::string_view body = Unpadded(text, padWidth, false, what);
    const std::string expected = std::isfinite(value)
                                     ? ExpectedLabel(value, exact, std::max(precision, 1))
                                     : std::string(NonFiniteText(value));
    fuzz::Require(body == expected, what,
                  "\"" + text + "\" where \"" + expected + "\" is due, precision " +
                      std::to_string(precision) + ", value " + Printf("%.*g", 17, value));
    CheckNumberText(body, value, what);
    const std::size_t e = body.find('E');
    if (e != std::string_view::npos) {
        const std::size_t digits = body[e + 1] == '-' ? e + 2 : e + 1;
        fuzz::Require(digits < body.size() && body[digits] != '0', what,
                      "an exponent without leading zeros: " + std::string(body));
    }
}

double MakeValue(FuzzedDataProvider& input) {
    double value = 0.0;
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        value = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
        break;
    case 1:
        value = input.ConsumeIntegral<std::int32_t>() /
                std::pow(10.0, input.ConsumeIntegralInRange(0, kHighestDecimalScale));
        break;
    default:
        value = std::ldexp(input.ConsumeIntegral<std::int32_t>(),
                           -input.ConsumeIntegralInRange(0, kHighestBinaryScale));
        break;
    }
    const int steps = input.ConsumeIntegralInRange(-kMostUlpSteps, kMostUlpSteps);
    const double direction = steps < 0 ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
    for (int i = 0; i < std::abs(steps); ++i) {
        value = std::nextafter(value, direction);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const double value = MakeValue(input);
    const int width = input.ConsumeIntegralInRange(kLowestArgument, kHighestWidth);
    const int decimals = input.ConsumeIntegralInRange(kLowestArgument, kHighestDecimals);
    const int precision = input.ConsumeIntegralInRange(kLowestArgument, kHighestPrecision);
    const int padWidth = input.ConsumeIntegralInRange(kLowestArgument, kHighestWidth);

    const ExactDecimal exact = std::isfinite(value) ? Exact(value) : ExactDecimal{};
    CheckFixed(value, exact, width, decimals);
    CheckLabel(value, exact, calc::numtext::kLabelFormatMeasure.precision,
               calc::numtext::kLabelFormatMeasure.padWidth);
    CheckLabel(value, exact, calc::numtext::kLabelFormatPercent.precision,
               calc::numtext::kLabelFormatPercent.padWidth);
    CheckLabel(value, exact, precision, padWidth);

    fuzz::Require(calc::numtext::HumidityText(value) ==
                      calc::numtext::FormatFixed(value, kHumidityWidth, 0),
                  "HumidityText", "whole percent, three characters");
    fuzz::Require(calc::numtext::DewPointText(value) ==
                      calc::numtext::FormatFixed(value, 0, kDewPointDecimals),
                  "DewPointText", "one decimal");
    return 0;
}
