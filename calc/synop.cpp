#include "calc/synop.h"

#include "calc/numtext.h"

#include <cstdlib>

namespace calc {

namespace {

constexpr char kAirTemperatureIndicator = '1';
constexpr char kDewPointIndicator = '2';
// The sign indicator sn: zero or above, below zero.
constexpr char kSignZeroOrAbove = '0';
constexpr char kSignBelowZero = '1';
// What a group holds when its value is missing.
constexpr const char* kMissingValue = "////";
// Three digits of tenths hold up to 99.9 degC either way.
constexpr long long kMostCodedTenths = 999;
constexpr int kValueDigits = 3;
constexpr long long kDecimalBase = 10;

// One group appended: the indicator, sn and the three digits of tenths, or the indicator and
// solidi. (Appended in place: the tool codes every row of a table.)
void AppendGroup(std::string& groups, char indicator, std::optional<double> value) {
    groups += indicator;
    long long tenths = 0;
    bool coded = false;
    if (value) {
        if (const std::optional<long long> shown = numtext::TenthsShown(*value)) {
            tenths = *shown;
            coded = std::llabs(tenths) <= kMostCodedTenths;
        }
    }
    if (!coded) {
        groups += kMissingValue;
        return;
    }
    groups += tenths < 0 ? kSignBelowZero : kSignZeroOrAbove;
    long long magnitude = std::llabs(tenths);
    char digits[kValueDigits];
    for (int i = kValueDigits - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + magnitude % kDecimalBase);
        magnitude /= kDecimalBase;
    }
    groups.append(digits, kValueDigits);
}

} // namespace

std::string SynopGroups(std::optional<double> airTemperature, std::optional<double> dewPoint) {
    std::string groups;
    AppendGroup(groups, kAirTemperatureIndicator, airTemperature);
    groups += ' ';
    AppendGroup(groups, kDewPointIndicator, dewPoint);
    return groups;
}

} // namespace calc
