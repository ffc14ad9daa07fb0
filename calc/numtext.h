#pragma once

// The conversions between numbers and the texts of the calculator: the number syntax of the entry
// fields, the fixed format in which the fields show their values, and the short format of the
// measure labels. Standard library only: nothing here depends on Qt or on the C locale, so the
// point is always the decimal separator and "," never is, whatever the user's regional settings.
//
// Rounding, everywhere in this file: the exact binary value of the double is rounded half away
// from zero at the last kept digit. A double that is written 7.25 is exactly 7.25 and is shown
// as 7.3; 0.15 is stored as 0.1499999999999999944... and is shown as 0.1. printf would send
// exact halves to the even neighbour instead (7.2), which the observers' tables do not do.

#include <optional>
#include <string>
#include <string_view>

namespace calc::numtext {

// Reads the text of an entry field as a number. The syntax:
//   - leading spaces are skipped;
//   - then an optional "+" or "-";
//   - then decimal digits holding at most one "." anywhere (".5", "5.", "5.5");
//   - then optionally an exponent: "E" or "e", an optional sign and at least one digit;
//   - the text must end there: any other character, a trailing space included, fails.
// An empty text, spaces only and a sign alone fail. A point without digits ("." "-." "+.") reads
// as zero, and so does an exponent with no digits before it ("e5", "-.e3"). "1,5", "0x10",
// "inf" and "nan" fail.
// The result is the double nearest to the decimal number written. A number too large for a
// double ("1e999") fails: no entry field accepts it, and an infinity would only be refused later
// by the range check anyway. A number too small for a double ("1e-999") reads as zero.
std::optional<double> ParseNumber(std::string_view text);

// Whether the text is written in the syntax above, however large the number: "1e999" is, and is
// a number no field accepts rather than no number at all.
bool HasNumberSyntax(std::string_view text);

// A number written as a plain decimal: optional leading spaces, an optional sign, at most 15
// digits with at most one point, no exponent ("23.4", "-0.8", "1000"). Such a text reads as
// ParseNumber reads it; knowing its decimals spares a field a second look at the text.
struct ShortDecimal {
    double value;
    int decimals; // digits after the point
};
// The plain decimal of the text; nothing when the text is not one (ParseNumber may still read it).
std::optional<ShortDecimal> ParseShortDecimal(std::string_view text);

// The text of an entry field for a value: fixed notation with `decimals` decimals (no point when
// 0), right-aligned with spaces to at least `width` characters and never cut; "-" directly before
// the first digit; no exponent, no thousands separator. A value that rounds to zero has no minus
// sign ("0.0"). Rounded half away from zero on the exact value (see above): 7.25 -> "7.3",
// -7.25 -> "-7.3", 0.5 with 0 decimals -> "1", 1000 with 1 decimal -> "1000.0".
// ParseNumber of the result is the value rounded to `decimals` decimals, the number shown.
// Huge values are written in full (1e300 gives 301 digits). NaN is written "NAN" and the
// infinities "INF" and "-INF", right-aligned like numbers; these do not parse back.
// A negative `width` counts as 0 and a negative `decimals` as 0.
std::string FormatFixed(double value, int width, int decimals);

// The number a value shows with one decimal, in tenths: the digits of FormatFixed(value, 0, 1)
// without the point, negative with its minus ("-15.7" is -157, "-0.0" is never written: 0).
// Nothing for a value that is not finite, nor for one of 2^52 tenths and more. Readings, the
// corrections of a thermometer's certificate and the synoptic groups are compared and coded in
// these exact tenths, not in floating point.
std::optional<long long> TenthsShown(double value);

// Tenths written with one decimal and the given decimal mark: -157 -> "-15.7", 5 -> "0.5",
// 0 -> "0.0" (as FormatFixed writes the value they stand for).
std::string TenthsText(long long tenths, char decimalMark = '.');

// The humidity caption of the humidity tab: whole percent, right-aligned to three characters
// (" 56", "100"). It is also handed to the relative humidity field of the dew-point tab as it is.
std::string HumidityText(double relHumPercent);

// The dew-point caption of the humidity tab: at least one digit before the point and exactly one
// after it, as in "11.8", "0.0", "-16.8". (Where the solver finds no dew point the tab shows
// calc::kNoDewPointText instead.)
std::string DewPointText(double dewPointC);

// How a measure label writes its number: `precision` significant digits, and blanks added on the
// right up to `padWidth` characters (0: none).
struct LabelFormat {
    int precision;
    int padWidth;
};

// The label format "%-6.4g": four significant digits, padded with blanks to six characters.
inline constexpr LabelFormat kLabelFormatMeasure{4, 6};
// The label format "%-.3g": three significant digits, no padding (humidities over ice).
inline constexpr LabelFormat kLabelFormatPercent{3, 0};

// The text of a measure label, in the manner of C's "%-W.Pg" but with these rules:
//   - the value is rounded to `precision` significant digits, half away from zero on its exact
//     value (9999.5 with 4 digits gives 1E4, 99.95 with 3 gives 100);
//   - fixed notation when the decimal exponent of the rounded number lies from -4 up to
//     precision - 1 (with 4 digits: from 0.0001 up to 9999), scientific notation otherwise;
//   - trailing zeros after the point are dropped, and so is a point left without digits;
//     zero is "0", and no value is written "-0";
//   - the scientific form is the mantissa, a capital "E", "-" for a negative exponent only (never
//     "+") and the exponent without leading zeros: "3E-5", "1.2E4", "9.999E-5";
//   - "." is the point; blanks are added on the right up to `padWidth` characters.
// NaN is written "NAN" and the infinities "INF" and "-INF", padded the same way.
// A precision below 1 counts as 1, as in C.
std::string FormatLabel(double value, int precision, int padWidth);
std::string FormatLabel(double value, LabelFormat format);

} // namespace calc::numtext
