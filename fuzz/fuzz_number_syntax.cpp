// Any bytes as the text of an entry field.
//
// ParseNumber must never crash, and it must agree with an independent reading of the syntax:
// a text is accepted exactly when it is in the syntax and its number fits a double, and the
// number is the one the C library's strtod reads from the same characters (both are correctly
// rounded). A parsed finite value written by FormatFixed with d decimals must read back within
// half a unit of the last decimal, and the text must be stable: formatting the number read back
// gives the same text, as an entry field that shows a value and stores back what it shows.

#include "calc/numtext.h"
#include "fuzz/property.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The entry fields show 0 or 1 decimals; a few more make the carries of the rounding
// (9.96 -> "10.0") reach through more digits.
constexpr int kMaxDecimals = 6;

struct Syntax {
    bool valid = false;
    bool mantissaDigits = false; // at least one digit before the exponent
    std::size_t numberStart = 0; // first byte after the leading spaces
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number syntax, written out once more without looking at how ParseNumber does it.
Syntax ReadSyntax(std::string_view text) {
    Syntax syntax;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return syntax; // empty, or spaces only
    }
    syntax.numberStart = i;
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    bool point = false;
    bool anyMantissa = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            syntax.mantissaDigits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        anyMantissa = true;
    }
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t digitsStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == digitsStart) {
            return syntax; // an exponent needs a digit
        }
        exponent = true;
    }
    syntax.valid = i == text.size() && (anyMantissa || exponent);
    return syntax;
}

// The distance between x and the next double away from zero.
double Ulp(double x) {
    const double magnitude = std::fabs(x);
    return std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
}

void CheckAgainstSyntax(std::string_view text, const std::optional<double>& parsed) {
    const Syntax syntax = ReadSyntax(text);
    if (!syntax.valid) {
        fuzz::Require(!parsed.has_value(), "a text outside the syntax is refused",
                      fuzz::Visible(text));
        return;
    }
    if (!syntax.mantissaDigits) {
        // "." "-." "e5" "+.E-3": no digits at all read as zero.
        fuzz::Require(parsed.has_value() && *parsed == 0.0, "a point or exponent alone reads as 0",
                      fuzz::Visible(text));
        return;
    }
    const std::string number(text.substr(syntax.numberStart));
    char* end = nullptr;
    errno = 0;
    const double reference = std::strtod(number.c_str(), &end);
    const bool overflow = errno == ERANGE && std::isinf(reference);
    fuzz::Require(end == number.c_str() + number.size(), "strtod reads the whole number",
                  fuzz::Visible(text));
    if (overflow) {
        fuzz::Require(!parsed.has_value(), "a number too large for a double is refused",
                      fuzz::Visible(text));
        return;
    }
    fuzz::Require(parsed.has_value(), "a number in the syntax is accepted", fuzz::Visible(text));
    fuzz::Require(*parsed == reference, "the nearest double, as strtod reads it",
                  fuzz::Visible(text) + " read as " + std::to_string(*parsed));
}

void CheckRoundTrip(double value) {
    for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
        const std::string shown = calc::numtext::FormatFixed(value, 0, decimals);
        const auto back = calc::numtext::ParseNumber(shown);
        fuzz::Require(back.has_value(), "the fixed text of a finite value parses", shown);
        // The text is within half a unit of the value; reading it adds at most half an ulp.
        const double halfUnit = 0.5 * std::pow(10.0, -decimals);
        const double slack = halfUnit * std::numeric_limits<double>::epsilon() +
                             Ulp(std::fmax(std::fabs(value), std::fabs(*back)));
        fuzz::Require(std::fabs(*back - value) <= halfUnit + slack,
                      "the fixed text is within half a unit of the last decimal", shown);
        fuzz::Require(calc::numtext::FormatFixed(*back, 0, decimals) == shown,
                      "the number shown is written as the same text", shown);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> parsed = calc::numtext::ParseNumber(text);
    CheckAgainstSyntax(text, parsed);
    if (parsed && std::isfinite(*parsed)) {
        CheckRoundTrip(*parsed);
    }
    return 0;
}
