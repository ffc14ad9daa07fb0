#include "digits.h"
#include "physics/saturation.h"
#include "physics/units.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kTriplePoint = 273.16; // K

using physics::Kelvin;

struct SaturationCase {
    const char* name;
    double (*function)(double);
    double t; // degC
    double expectedHpa;
};

class SaturationValue : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(SaturationValue, MatchesTheWorkedValue) {
    const auto& c = GetParam();
    EXPECT_TRUE(AgreesTo3Digits(c.function(Kelvin(c.t)), c.expectedHpa))
        << c.name << "(" << c.t << " degC)";
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, SaturationValue,
    ::testing::Values(
        SaturationCase{"Ew", physics::Ew, 0, 6.11}, SaturationCase{"Ei", physics::Ei, 0, 6.11},
        SaturationCase{"Ew", physics::Ew, 20, 23.4}, SaturationCase{"Ew", physics::Ew, -10, 2.86},
        SaturationCase{"Ei", physics::Ei, -10, 2.60}, SaturationCase{"Ew", physics::Ew, -30, 0.509},
        SaturationCase{"Ei", physics::Ei, -30, 0.380},
        // Supercooled water far below the triple point: the formula is not cut off.
        SaturationCase{"Ew", physics::Ew, -90, 1.87e-4},
        SaturationCase{"Ei", physics::Ei, -90, 9.66e-5},
        // Ice above the triple point: not cut off either.
        SaturationCase{"Ei", physics::Ei, 20, 28.3}));

TEST(Saturation, WaterAndIceMeetAtTheTriplePoint) {
    // Every term but the constant vanishes at T1, so both give 10^0.78614 hPa.
    const double atTriplePoint = std::pow(10.0, 0.78614);
    EXPECT_DOUBLE_EQ(physics::Ew(kTriplePoint), atTriplePoint);
    EXPECT_DOUBLE_EQ(physics::Ei(kTriplePoint), atTriplePoint);
}

TEST(Saturation, JustBelowTheTriplePointIceIsLower) {
    const double difference = physics::Ew(Kelvin(0)) - physics::Ei(Kelvin(0));
    EXPECT_GT(difference, 5e-4);
    EXPECT_LT(difference, 7e-4);
}

TEST(Saturation, WaterBoilsAtOneAtmosphere) {
    constexpr double kStandardAtmosphere = 1013.25; // hPa
    constexpr double kRelativeTolerance = 1e-4;     // 0.01 %
    EXPECT_NEAR(physics::Ew(Kelvin(100)), kStandardAtmosphere,
                kStandardAtmosphere * kRelativeTolerance);
}

TEST(Saturation, AbsoluteZeroAndBelowGiveNoFiniteValue) {
    for (double T : {0.0, -0.0, -1.0, -300.0}) {
        EXPECT_FALSE(std::isfinite(physics::Ew(T))) << "Ew(" << T << ")";
        EXPECT_FALSE(std::isfinite(physics::Ei(T))) << "Ei(" << T << ")";
    }
}

} // namespace
