// Short decimals without an exponent are read by a shorter way than other numbers. Writing the
// same number with an exponent of zero sends it the general way: both must give the same double,
// bit for bit, the sign of zero included.
#include "calc/numtext.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr std::string_view kZeroExponent = "e0";
constexpr unsigned kSeed = 20261216;
constexpr int kRandomTexts = 200'000;
// The shorter way takes 1 to 15 digits; a few more test where it hands over. (A text without
// digits goes the general way at once, and "e0" would change what it means: "-" fails, "-e0" is
// zero.)
constexpr int kFewestRandomDigits = 1;
constexpr int kMostRandomDigits = 17;
constexpr int kMostLeadingSpaces = 2;
// The one-decimal readings of the tables, -1000.0 to 10000.0, every one of them.
constexpr int kLowestTenths = -10'000;
constexpr int kHighestTenths = 100'000;

void ExpectSameAsGeneralWay(const std::string& text) {
    const std::optional<double> shortWay = numtext::ParseNumber(text);
    const std::optional<double> generalWay =
        numtext::ParseNumber(text + std::string(kZeroExponent));
    ASSERT_EQ(shortWay.has_value(), generalWay.has_value()) << "text \"" << text << '"';
    if (shortWay) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*shortWay),
                  std::bit_cast<std::uint64_t>(*generalWay))
            << "text \"" << text << '"';
    }
}

TEST(ParseShortDecimal, EveryOneDecimalReadingAsTheGeneralWay) {
    for (int tenths = kLowestTenths; tenths <= kHighestTenths; ++tenths) {
        const int whole = (tenths < 0 ? -tenths : tenths) / 10;
        const int tenth = (tenths < 0 ? -tenths : tenths) % 10;
        const std::string text =
            (tenths < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
        ExpectSameAsGeneralWay(text);
    }
}

TEST(ParseShortDecimal, RandomDecimalsAsTheGeneralWay) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> digitCount(kFewestRandomDigits, kMostRandomDigits);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> spaces(0, kMostLeadingSpaces);
    std::uniform_int_distribution<int> sign(0, 2);
    for (int i = 0; i < kRandomTexts; ++i) {
        std::string text(static_cast<std::size_t>(spaces(random)), ' ');
        text += sign(random) == 0 ? "-" : (sign(random) == 0 ? "+" : "");
        const int count = digitCount(random);
        std::uniform_int_distribution<int> pointAt(-1, count);
        const int point = pointAt(random); // -1: no point
        for (int d = 0; d <= count; ++d) {
            if (d == point) {
                text += '.';
            }
            if (d < count) {
                text += static_cast<char>('0' + digit(random));
            }
        }
        ExpectSameAsGeneralWay(text);
    }
}

TEST(ParseShortDecimal, EdgeTextsAsTheGeneralWay) {
    for (const char* text : {"0", "-0", "-0.0", "+0.", ".0", "-.0", "5.", ".5", "999999999999999",
                             "0.000000000000001", "-99999999999999.9", "1000", "0.1", "0.3"}) {
        ExpectSameAsGeneralWay(text);
    }
}

} // namespace
