#include "calc/numtext.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FixedCase {
    double value;
    int width;
    int decimals;
    std::string expected;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.value << " width " << c.width << " decimals " << c.decimals;
}

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, WritesTheFieldText) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(calc::numtext::FormatFixed(c.value, c.width, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFixedTest,
    ::testing::Values(
        // Exact halves go away from zero, unlike printf.
        FixedCase{7.25, 0, 1, "7.3"}, FixedCase{-7.25, 0, 1, "-7.3"}, FixedCase{1.25, 0, 1, "1.3"},
        FixedCase{0.5, 0, 0, "1"}, FixedCase{-0.5, 0, 0, "-1"}, FixedCase{2.5, 0, 0, "3"},
        // Decimal halves stored below the half go down, those stored above it go up.
        FixedCase{0.15, 0, 1, "0.1"}, FixedCase{1.005, 0, 2, "1.00"},
        FixedCase{2.675, 0, 2, "2.67"}, FixedCase{0.45, 0, 1, "0.5"},
        FixedCase{7.26, 5, 1, "  7.3"}, FixedCase{999.95, 5, 1, "1000.0"},
        FixedCase{99.5, 3, 0, "100"}, FixedCase{-0.05, 5, 1, " -0.1"}));

INSTANTIATE_TEST_SUITE_P(
    Layout, FormatFixedTest,
    ::testing::Values(FixedCase{1000, 6, 1, "1000.0"}, FixedCase{-110, 5, 1, "-110.0"},
                      FixedCase{56.4, 3, 0, " 56"}, FixedCase{49.9, 5, 1, " 49.9"},
                      FixedCase{-20, 5, 1, "-20.0"}, FixedCase{-1, 5, 1, " -1.0"},
                      FixedCase{100, 3, 0, "100"}, FixedCase{0, 5, 1, "  0.0"},
                      FixedCase{12345678, 0, 0, "12345678"}, FixedCase{3, -4, -1, "3"}));

// A value that rounds to zero is zero, without a sign.
INSTANTIATE_TEST_SUITE_P(
    NoNegativeZero, FormatFixedTest,
    ::testing::Values(FixedCase{-0.04, 0, 1, "0.0"}, FixedCase{-0.04, 5, 1, "  0.0"},
                      FixedCase{-0.0, 0, 1, "0.0"}, FixedCase{-0.4, 3, 0, "  0"},
                      FixedCase{-1e-300, 0, 1, "0.0"}, FixedCase{5e-324, 0, 0, "0"}));

INSTANTIATE_TEST_SUITE_P(NotFinite, FormatFixedTest,
                         ::testing::Values(FixedCase{kNaN, 0, 1, "NAN"},
                                           FixedCase{kInf, 5, 1, "  INF"},
                                           FixedCase{-kInf, 5, 1, " -INF"}));

TEST(FormatFixed, WritesHugeValuesInFullAndTheyReadBack) {
    for (const double value : {1e300, -1e300, std::numeric_limits<double>::max()}) {
        const std::string text = calc::numtext::FormatFixed(value, 5, 1);
        EXPECT_GE(text.size(), 300u);
        EXPECT_EQ(text.find('e'), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 2), ".0");
        EXPECT_EQ(calc::numtext::ParseNumber(text), value) << text;
    }
}

TEST(HumidityText, IsThreeCharactersOfWholePercent) {
    EXPECT_EQ(calc::numtext::HumidityText(56.4), " 56");
    EXPECT_EQ(calc::numtext::HumidityText(58.5), " 59");
    EXPECT_EQ(calc::numtext::HumidityText(99.5), "100");
    EXPECT_EQ(calc::numtext::HumidityText(100.0), "100");
    EXPECT_EQ(calc::numtext::HumidityText(5.2), "  5");
}

TEST(DewPointText, HasOneDecimal) {
    EXPECT_EQ(calc::numtext::DewPointText(11.8), "11.8");
    EXPECT_EQ(calc::numtext::DewPointText(-16.84), "-16.8");
    EXPECT_EQ(calc::numtext::DewPointText(0.0), "0.0");
    EXPECT_EQ(calc::numtext::DewPointText(-0.04), "0.0");
}

// The tenths a value shows are the digits of its field text: a reading is looked up in a
// thermometer's certificate, and coded in a synoptic group, as the observer sees it.
TEST(TenthsShown, AreTheDigitsOfTheTextWithOneDecimal) {
    for (const double value : {7.25, -7.25, 0.15, 0.45, -0.05, -0.04, 15.05, 10.05, 49.9, -20.0,
                               -99.95, 999.95, 0.0, -0.0, 1e14}) {
        SCOPED_TRACE(value);
        const std::optional<long long> tenths = calc::numtext::TenthsShown(value);
        ASSERT_TRUE(tenths);
        EXPECT_EQ(calc::numtext::TenthsText(*tenths), calc::numtext::FormatFixed(value, 0, 1));
    }
    EXPECT_EQ(calc::numtext::TenthsShown(-15.7), -157);
    EXPECT_EQ(calc::numtext::TenthsShown(-0.04), 0);
    EXPECT_FALSE(calc::numtext::TenthsShown(kNaN));
    EXPECT_FALSE(calc::numtext::TenthsShown(-kInf));
    EXPECT_FALSE(calc::numtext::TenthsShown(1e300));
}

TEST(TenthsText, WritesTheGivenDecimalMark) {
    EXPECT_EQ(calc::numtext::TenthsText(-157, ','), "-15,7");
    EXPECT_EQ(calc::numtext::TenthsText(5), "0.5");
    EXPECT_EQ(calc::numtext::TenthsText(-5), "-0.5");
    EXPECT_EQ(calc::numtext::TenthsText(0, ','), "0,0");
    EXPECT_EQ(calc::numtext::TenthsText(std::numeric_limits<long long>::min()),
              "-922337203685477580.8");
}

struct LabelCase {
    double value;
    calc::numtext::LabelFormat format;
    std::string expected;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.value << " precision " << c.format.precision << " pad " << c.format.padWidth;
}

class FormatLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FormatLabelTest, WritesTheLabelText) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(calc::numtext::FormatLabel(c.value, c.format), c.expected);
}

constexpr calc::numtext::LabelFormat kWide = calc::numtext::kLabelFormatMeasure;  // "%-6.4g"
constexpr calc::numtext::LabelFormat kShort = calc::numtext::kLabelFormatPercent; // "%-.3g"

INSTANTIATE_TEST_SUITE_P(
    Measures, FormatLabelTest,
    ::testing::Values(LabelCase{3e-5, kWide, "3E-5  "}, LabelCase{1.2e4, kWide, "1.2E4 "},
                      LabelCase{3.5, kWide, "3.5   "}, LabelCase{23.37, kWide, "23.37 "},
                      LabelCase{9999.4, kWide, "9999  "}, LabelCase{9999.5, kWide, "1E4   "},
                      LabelCase{0.0001, kWide, "0.0001"}, LabelCase{0.00009999, kWide, "9.999E-5"},
                      LabelCase{1.5e-4, kWide, "0.00015"}, LabelCase{1001.2, kWide, "1001  "},
                      LabelCase{1.25e4, kWide, "1.25E4"}, LabelCase{12345, kWide, "1.235E4"},
                      LabelCase{1e-5, kWide, "1E-5  "}, LabelCase{1e100, kWide, "1E100 "},
                      LabelCase{123456789, kWide, "1.235E8"}, LabelCase{42.4, kWide, "42.4  "},
                      LabelCase{5e-324, kWide, "4.941E-324"}, LabelCase{0, kWide, "0     "}));

INSTANTIATE_TEST_SUITE_P(Negative, FormatLabelTest,
                         ::testing::Values(LabelCase{-16.5, kWide, "-16.5 "},
                                           LabelCase{-3e-5, kWide, "-3E-5 "},
                                           LabelCase{-9999.5, kWide, "-1E4  "},
                                           LabelCase{-0.0, kWide, "0     "},
                                           LabelCase{-0.25, kShort, "-0.25"}));

INSTANTIATE_TEST_SUITE_P(
    Percent, FormatLabelTest,
    ::testing::Values(LabelCase{100, kShort, "100"}, LabelCase{99.95, kShort, "100"},
                      LabelCase{86.4, kShort, "86.4"}, LabelCase{99.94, kShort, "99.9"},
                      LabelCase{1000, kShort, "1E3"}, LabelCase{0.5, kShort, "0.5"},
                      LabelCase{0, kShort, "0"}, LabelCase{25, {0, 0}, "3E1"}));

INSTANTIATE_TEST_SUITE_P(NotFinite, FormatLabelTest,
                         ::testing::Values(LabelCase{kNaN, kWide, "NAN   "},
                                           LabelCase{kInf, kWide, "INF   "},
                                           LabelCase{-kInf, kWide, "-INF  "},
                                           LabelCase{kNaN, kShort, "NAN"}));

} // namespace
