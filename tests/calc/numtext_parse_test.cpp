#include "calc/numtext.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

struct ParseCase {
    std::string text;
    std::optional<double> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsAsTheEntryFieldsDo) {
    const ParseCase& c = GetParam();
    const std::optional<double> got = numtext::ParseNumber(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "text \"" << c.text << '"';
    if (c.expected) {
        EXPECT_EQ(*got, *c.expected) << "text \"" << c.text << '"';
    }
}

const std::optional<double> kFails;

INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseNumberTest,
    ::testing::Values(ParseCase{"5", 5.0}, ParseCase{" 5", 5.0}, ParseCase{"   -20", -20.0},
                      ParseCase{"+7.5", 7.5}, ParseCase{"49.9", 49.9}, ParseCase{"1.", 1.0},
                      ParseCase{".5", 0.5}, ParseCase{"-.5", -0.5}, ParseCase{"00012.50", 12.5},
                      ParseCase{"1e-3", 0.001}, ParseCase{"1E3", 1000.0},
                      ParseCase{"2.5e+2", 250.0}, ParseCase{"5e-1", 0.5},
                      ParseCase{"1000.0", 1000.0}, ParseCase{"0.1", 0.1},
                      ParseCase{"1.7976931348623157e308", std::numeric_limits<double>::max()},
                      ParseCase{"4.9e-324", std::numeric_limits<double>::denorm_min()},
                      ParseCase{"0." + std::string(400, '0') + "1e401", 1.0},
                      ParseCase{"1" + std::string(400, '0') + "e-400", 1.0}));

// A point or an exponent without any digit before it reads as zero rather than failing.
INSTANTIATE_TEST_SUITE_P(Zero, ParseNumberTest,
                         ::testing::Values(ParseCase{".", 0.0}, ParseCase{"+.", 0.0},
                                           ParseCase{"-.", 0.0}, ParseCase{"  .", 0.0},
                                           ParseCase{"e5", 0.0}, ParseCase{"E5", 0.0},
                                           ParseCase{"-.e3", 0.0}, ParseCase{"+e-7", 0.0},
                                           ParseCase{"0", 0.0}, ParseCase{"-0", 0.0},
                                           ParseCase{"0.000e99999", 0.0}, ParseCase{"1e-999", 0.0},
                                           ParseCase{"-1e-400", 0.0}));

INSTANTIATE_TEST_SUITE_P(
    Refused, ParseNumberTest,
    ::testing::Values(ParseCase{"", kFails}, ParseCase{"   ", kFails}, ParseCase{"-", kFails},
                      ParseCase{"+", kFails}, ParseCase{"5 ", kFails}, ParseCase{"\t5", kFails},
                      ParseCase{"1 000", kFails}, ParseCase{"1e", kFails}, ParseCase{"1e+", kFails},
                      ParseCase{"e", kFails}, ParseCase{".e", kFails}, ParseCase{"--1", kFails},
                      ParseCase{"+-1", kFails}, ParseCase{"1-", kFails}, ParseCase{"1.2.3", kFails},
                      ParseCase{"..", kFails}, ParseCase{"1,5", kFails}, ParseCase{"1e5.", kFails},
                      ParseCase{"1e2e3", kFails}, ParseCase{"0x10", kFails},
                      ParseCase{"inf", kFails}, ParseCase{"-INF", kFails}, ParseCase{"nan", kFails},
                      ParseCase{"1e999", kFails}, ParseCase{"-1e999", kFails},
                      ParseCase{"1.8e308", kFails}, ParseCase{"1e99999999999999999999999", kFails},
                      ParseCase{std::string("1\0", 2), kFails}, ParseCase{"٣", kFails}));

} // namespace
