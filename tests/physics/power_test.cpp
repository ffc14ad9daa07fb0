#include "physics/mathaux.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct PowerCase {
    double base;
    double exponent;
    double expected;
};

class PowerExact : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerExact, GivesTheExactValue) {
    const auto& c = GetParam();
    EXPECT_EQ(physics::Power(c.base, c.exponent), c.expected)
        << "Power(" << c.base << ", " << c.exponent << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Values, PowerExact,
    ::testing::Values(PowerCase{10, 2, 100}, PowerCase{10, -2, 0.01},
                      PowerCase{10, 0.5, std::sqrt(10.0)}, PowerCase{10, 3, 1000},
                      PowerCase{1, -3, 1},
                      PowerCase{1, std::numeric_limits<double>::quiet_NaN(), 1}, PowerCase{0, 3, 0},
                      PowerCase{0, 0, 1}, PowerCase{5, 0, 1}, PowerCase{-2, 0, 1}));

TEST(PowerDomain, NegativeBaseWithNonZeroExponentIsNotANumber) {
    // Whole exponents get no special treatment: (-2)^2 is outside the domain, not 4.
    EXPECT_TRUE(std::isnan(physics::Power(-2, 2)));
    EXPECT_TRUE(std::isnan(physics::Power(-2, 0.5)));
    EXPECT_TRUE(std::isnan(physics::Power(-2, -1)));
}

TEST(PowerDomain, ZeroBaseWithNegativeExponentIsInfinite) {
    EXPECT_EQ(physics::Power(0, -1), std::numeric_limits<double>::infinity());
}

} // namespace
