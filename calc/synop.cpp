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

// One group: the indicator, sn and the three digits of tenths, or the indicator and solidi.
std::string Group(char indicator, std::optional<double> value) {
    const std::optional<long long> tenths =
        value ? numtext::TenthsShown(*value) : std::optional<long long>{};
    std::string group(1, indicator);
    if (!tenths || std::llabs(*tenths) > kMostCodedTenths) {
        return group + kMissingValue;
    }
    group += *tenths < 0 ? kSignBelowZero : kSignZeroOrAbove;
    long long magnitude = std::llabs(*tenths);
    std::string digits(kValueDigits, '0');
    for (int i = kValueDigits - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    return group + digits;
}

} // namespace

std::string SynopGroups(std::optional<double> airTemperature, std::optional<double> dewPoint) {
    return Group(kAirTemperatureIndicator, airTemperature) + ' ' +
           Group(kDewPointIndicator, dewPoint);
}

} // namespace calc
