#include "calc/numtext.h"
#include "calc/numtext_chars.h"
#include "calc/numtext_powers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace calc::numtext {
namespace {

// A double has 53 significant bits.
constexpr int kDoubleMantissaBits = 53;
// The longest exact fixed expansion of a double: 309 digits before the point, the point, and
// 1074 after it (the smallest subnormal is 2^-1074), with room to spare.
constexpr std::size_t kExactTextCapacity = 1500;

constexpr std::string_view kNotANumberText = "NAN";
constexpr std::string_view kInfinityText = "INF";

// A non-negative decimal number: the digits with the point after the first pointPos of them
// (pointPos may be negative: zeros after the point, or beyond the digits: zeros before it).
// No leading and no trailing zeros; zero has no digits.
struct Decimal {
    std::string digits;
    long pointPos = 0;
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.pointPos = 0;
    }
}

// The number of decimals that writes the finite, non-negative double exactly.
int ExactDecimals(double magnitude) {
    if (magnitude == 0.0) {
        return 0;
    }
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kDoubleMantissaBits));
    int exponent = binaryExponent - kDoubleMantissaBits; // magnitude = mantissa * 2^exponent
    exponent += std::countr_zero(mantissa);
    return exponent < 0 ? -exponent : 0;
}

// The exact decimal value of a finite, non-negative double: every double is a finite binary
// fraction, so a fixed expansion with enough decimals involves no rounding at all.
Decimal ExactDecimal(double magnitude) {
    char text[kExactTextCapacity];
    const char* const end =
        detail::WriteFixed(text, text + kExactTextCapacity, magnitude, ExactDecimals(magnitude));
    Decimal d;
    bool sawPoint = false;
    for (const char* p = text; p != end; ++p) {
        if (*p == '.') {
            sawPoint = true;
        } else if (!(d.digits.empty() && *p == '0')) {
            d.digits.push_back(*p);
            if (!sawPoint) {
                ++d.pointPos;
            }
        } else if (sawPoint) {
            --d.pointPos; // a leading zero after the point
        }
    }
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits of the exact value, rounding half away from zero. On an exact
// value this is simply: the first dropped digit 5 or more rounds the magnitude up.
void RoundToDigits(Decimal& d, long keep) {
    if (keep >= static_cast<long>(d.digits.size())) {
        return;
    }
    if (keep < 0) { // the first dropped digit is a zero before the digits
        d.digits.clear();
        d.pointPos = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        long k = keep - 1;
        while (k >= 0 && d.digits[k] == '9') {
            d.digits[k] = '0';
            --k;
        }
        if (k >= 0) {
            ++d.digits[k];
        } else { // all nines (or nothing kept): the carry makes a new leading digit
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    StripTrailingZeros(d);
}

// The digits of d in fixed notation with exactly `decimals` decimals (no point when 0),
// without a sign. d must already be rounded to those decimals.
std::string RenderFixed(const Decimal& d, long decimals) {
    const long size = static_cast<long>(d.digits.size());
    auto digitAt = [&](long index) { return index >= 0 && index < size ? d.digits[index] : '0'; };
    std::string text;
    if (d.pointPos <= 0) {
        text = "0";
    } else {
        for (long index = 0; index < d.pointPos; ++index) {
            text.push_back(digitAt(index));
        }
    }
    if (decimals > 0) {
        text.push_back('.');
        for (long j = 0; j < decimals; ++j) {
            text.push_back(digitAt(d.pointPos + j));
        }
    }
    return text;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return std::string(kNotANumberText);
    }
    return (value < 0 ? "-" : "") + std::string(kInfinityText);
}

std::string PadLeft(std::string text, int width) {
    if (static_cast<long>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

std::string PadRight(std::string text, int width) {
    if (static_cast<long>(text.size()) < width) {
        text.append(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

} // namespace

namespace {

// The fast way for the fields' everyday numbers: few decimals, magnitudes far below 2^53.
constexpr int kMostFastDecimals = 6;
constexpr std::uint64_t kPowersOfTen[kMostFastDecimals + 1] = {1,      10,      100,      1000,
                                                               10'000, 100'000, 1'000'000};
// |value| * 10^decimals below this is an exact integer range of a double, bits.
constexpr double kFastLimit = 4503599627370496.0; // 2^52

// Room for the fast way's text: 16 digits, a sign, a point and the alignment.
constexpr int kFastTextBytes = 64;

// |value| * 10^decimals rounded half away from zero on its exact value, for 0 to 6 decimals and
// moderate magnitudes; nothing beyond them (and for what is not finite). fl(|v| * 10^d) is
// within half an ulp of the exact product, so its floor k is the integer part of the exact
// product or its rounding neighbour; which side of k + 0.5 the exact product lies on is the sign
// of fma(|v|, 10^d, -(k + 0.5)), which is computed with one rounding and so has the sign of the
// exact difference (zero exactly on a tie).
std::optional<std::uint64_t> ScaledUnits(double value, int decimals) {
    const double scale = static_cast<double>(kPowersOfTen[decimals]);
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * scale;
    if (!(scaled < kFastLimit)) {
        return std::nullopt;
    }
    // Below 2^52 and not negative, the conversion to an integer is the floor, and it converts
    // back exactly.
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double floor = static_cast<double>(whole);
    const double beyondHalf = std::fma(magnitude, scale, -(floor + 0.5));
    return whole + (beyondHalf >= 0 ? 1 : 0);
}

// FormatFixed for 0 to 6 decimals and moderate magnitudes, with the same result, from the
// scaled units above. Writes the text at the end of `buffer` and returns it, or nothing where
// the fast way does not apply.
std::optional<std::string_view> FastFixed(double value, int width, int decimals,
                                          char (&buffer)[kFastTextBytes]) {
    // Right-aligned with spaces; a width beyond the buffer goes the slow way.
    if (decimals > kMostFastDecimals || width > kFastTextBytes) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> scaledUnits = ScaledUnits(value, decimals);
    if (!scaledUnits) {
        return std::nullopt;
    }
    const std::uint64_t units = *scaledUnits;

    char* const end = buffer + kFastTextBytes;
    char* begin = end;
    std::uint64_t rest = units;
    for (int i = 0; i < decimals; ++i) {
        *--begin = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (decimals > 0) {
        *--begin = '.';
    }
    do {
        *--begin = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0 && units != 0) {
        *--begin = '-';
    }
    while (end - begin < width) {
        *--begin = ' ';
    }
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

} // namespace

std::string FormatFixed(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return PadLeft(NonFiniteText(value), width);
    }
    decimals = std::max(decimals, 0);
    char fast[kFastTextBytes];
    if (const std::optional<std::string_view> text = FastFixed(value, width, decimals, fast)) {
        return std::string(*text);
    }
    Decimal d = ExactDecimal(std::fabs(value));
    RoundToDigits(d, d.pointPos + decimals);
    std::string text = RenderFixed(d, decimals);
    if (value < 0 && !d.digits.empty()) {
        text.insert(0, 1, '-');
    }
    return PadLeft(std::move(text), width);
}

std::optional<long long> TenthsShown(double value) {
    constexpr int kOneDecimal = 1;
    const std::optional<std::uint64_t> units = ScaledUnits(value, kOneDecimal);
    if (!units) {
        return std::nullopt;
    }
    const auto tenths = static_cast<long long>(*units); // below 2^52: no overflow
    return value < 0 ? -tenths : tenths;
}

std::string TenthsText(long long tenths, char decimalMark) {
    constexpr long long kTenthsPerUnit = 10;
    // The magnitude as unsigned, so that even the most negative number has one.
    const unsigned long long magnitude = tenths < 0 ? 0ULL - static_cast<unsigned long long>(tenths)
                                                    : static_cast<unsigned long long>(tenths);
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / kTenthsPerUnit);
    text += decimalMark;
    text += static_cast<char>('0' + magnitude % kTenthsPerUnit);
    return text;
}

std::string HumidityText(double relHumPercent) {
    constexpr int kHumidityWidth = 3;
    return FormatFixed(relHumPercent, kHumidityWidth, 0);
}

std::string DewPointText(double dewPointC) {
    constexpr int kDewPointDecimals = 1;
    return FormatFixed(dewPointC, 0, kDewPointDecimals);
}

namespace {

// Significant digits the fast way below takes: their integer stays far below 2^52.
constexpr int kMostFastSignificantDigits = 15;

// The first `precision` significant digits of a finite magnitude above zero, rounded half away
// from zero on its exact value, the fast way: m x 10^k (or m / 10^-k) with the exact power of
// ten, the integer part taken and the half decided by the sign of one fused multiply-add, as in
// FastFixed (where the reasoning is). The exponent comes from log10, which can be one off near a
// power of ten; such a case, and magnitudes beyond the exact powers, go the exact way. Nothing
// where the fast way does not apply.
std::optional<Decimal> FastSignificant(double magnitude, int precision) {
    if (precision > kMostFastSignificantDigits || !(magnitude > 0)) {
        return std::nullopt;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const int shift = precision - 1 - exponent; // the digits wanted are m x 10^shift
    const auto most = static_cast<int>(detail::kMostExactPowerOfTen);
    if (shift > most || -shift > most) {
        return std::nullopt;
    }
    std::uint64_t whole = 0;
    bool up = false;
    if (shift >= 0) {
        const double scale = detail::kExactPowersOfTen[static_cast<std::size_t>(shift)];
        whole = static_cast<std::uint64_t>(magnitude * scale);
        up = std::fma(magnitude, scale, -(static_cast<double>(whole) + 0.5)) >= 0;
    } else {
        const double divisor = detail::kExactPowersOfTen[static_cast<std::size_t>(-shift)];
        whole = static_cast<std::uint64_t>(magnitude / divisor);
        up = std::fma(static_cast<double>(whole) + 0.5, divisor, -magnitude) <= 0;
    }
    const auto lowest = static_cast<std::uint64_t>(detail::kExactPowersOfTen[precision - 1]);
    const auto beyond = static_cast<std::uint64_t>(detail::kExactPowersOfTen[precision]);
    if (whole < lowest || whole >= beyond) {
        return std::nullopt; // the exponent was one off
    }
    std::uint64_t digits = whole + (up ? 1 : 0);
    Decimal d;
    d.pointPos = exponent + 1;
    if (digits == beyond) { // 9.9995 to four digits: the carry makes a new leading digit
        digits = lowest;
        ++d.pointPos;
    }
    d.digits = std::to_string(digits);
    StripTrailingZeros(d);
    return d;
}

// The first `precision` significant digits of a finite magnitude, rounded half away from zero
// on its exact value; no digits for zero.
Decimal SignificantDigits(double magnitude, int precision) {
    if (std::optional<Decimal> fast = FastSignificant(magnitude, precision)) {
        return std::move(*fast);
    }
    Decimal d = ExactDecimal(magnitude);
    RoundToDigits(d, precision);
    return d;
}

} // namespace

std::string FormatLabel(double value, int precision, int padWidth) {
    if (!std::isfinite(value)) {
        return PadRight(NonFiniteText(value), padWidth);
    }
    precision = std::max(precision, 1);
    // Fixed notation reaches down to 0.0001, the decimal exponent -4.
    constexpr long kLowestFixedExponent = -4;

    const Decimal d = SignificantDigits(std::fabs(value), precision);
    if (d.digits.empty()) {
        return PadRight("0", padWidth);
    }

    const long exponent = d.pointPos - 1;
    std::string text;
    if (exponent >= kLowestFixedExponent && exponent < precision) {
        text = RenderFixed(d, std::max(0L, static_cast<long>(d.digits.size()) - d.pointPos));
    } else {
        text.push_back(d.digits.front());
        if (d.digits.size() > 1) {
            text.push_back('.');
            text.append(d.digits, 1, std::string::npos);
        }
        text.push_back('E');
        text += std::to_string(exponent);
    }
    if (value < 0) {
        text.insert(0, 1, '-');
    }
    return PadRight(std::move(text), padWidth);
}

std::string FormatLabel(double value, LabelFormat format) {
    return FormatLabel(value, format.precision, format.padWidth);
}

} // namespace calc::numtext
