#include "digits.h"
#include "physics/humidity_measures.h"
#include "physics/saturation.h"

#include <gtest/gtest.h>

namespace {

struct MeasureCase {
    const char* name;
    double value;
    double expected;
};

class MeasureValue : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureValue, MatchesTheWorkedValue) {
    const auto& c = GetParam();
    EXPECT_TRUE(AgreesTo3Digits(c.value, c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, MeasureValue,
    ::testing::Values(
        MeasureCase{"RelHumFromDewPoint(20, 10)", physics::RelHumFromDewPoint(20, 10), 52.5},
        MeasureCase{"RelHumFromDewPoint(0, -5)", physics::RelHumFromDewPoint(0, -5), 69.0},
        MeasureCase{"RelHumIceFromDewPoint(-10, -12)", physics::RelHumIceFromDewPoint(-10, -12),
                    94.0},
        MeasureCase{"RelHumIceFromDewPoint(-10, -10)", physics::RelHumIceFromDewPoint(-10, -10),
                    110},
        MeasureCase{"IceSaturation(-10)", physics::IceSaturation(-10), 90.7},
        MeasureCase{"IceSaturation(-20)", physics::IceSaturation(-20), 82.3},
        MeasureCase{"AbsoluteHumidity(20, 50)", physics::AbsoluteHumidity(20, 50), 8.64},
        MeasureCase{"AbsoluteHumidity(20, 100)", physics::AbsoluteHumidity(20, 100), 17.3},
        MeasureCase{"SpecificHumidity(20, 50, 1000)",
                    physics::SpecificHumidity(20, 50, 1000).value(), 7.30},
        MeasureCase{"MixingRatio(20, 50, 1000)", physics::MixingRatio(20, 50, 1000).value(), 7.35},
        MeasureCase{"MolarMixingRatio(20, 50, 1000)",
                    physics::MolarMixingRatio(20, 50, 1000).value(), 11.8},
        MeasureCase{"MoleFraction(20, 50, 1000)", physics::MoleFraction(20, 50, 1000).value(),
                    11.7},
        // Between (1 - eps) e and e only the specific humidity is defined, above 1000.
        MeasureCase{"SpecificHumidity(20, 100, 10)", physics::SpecificHumidity(20, 100, 10).value(),
                    1.25e4}));

TEST(RelHum, DewPointAtTheAirTemperatureIsExactlySaturation) {
    EXPECT_EQ(physics::RelHumFromDewPoint(20, 20), 100);
    EXPECT_EQ(physics::RelHumFromDewPoint(-35.5, -35.5), 100);
}

TEST(RelHum, IceSaturationAtZeroIsJustBelowWaterSaturation) {
    const double rh = physics::IceSaturation(0);
    EXPECT_LT(rh, 100);
    EXPECT_GT(rh, 99.9);
}

TEST(Ratios, EachGuardAtPressureEqualToVapourPressure) {
    // Saturated air at 20 degC with the pressure equal to its own vapour pressure (about
    // 23.4 hPa), the same double the functions form.
    const double e = physics::Ew(20 + physics::kCelsiusToKelvin) * 100 / 100;
    EXPECT_EQ(physics::SpecificHumidity(20, 100, e), 1000);
    EXPECT_EQ(physics::MixingRatio(20, 100, e), std::nullopt);
    EXPECT_EQ(physics::MolarMixingRatio(20, 100, e), std::nullopt);
    EXPECT_EQ(physics::MoleFraction(20, 100, e), 1000);
}

TEST(Ratios, PressureBelowTheVapourPressure) {
    // P = 10 hPa lies between (1 - eps) e, about 8.83, and e: only the specific humidity.
    EXPECT_EQ(physics::MixingRatio(20, 100, 10), std::nullopt);
    EXPECT_EQ(physics::MolarMixingRatio(20, 100, 10), std::nullopt);
    EXPECT_EQ(physics::MoleFraction(20, 100, 10), std::nullopt);
    // Below (1 - eps) e: none.
    EXPECT_EQ(physics::SpecificHumidity(20, 100, 8), std::nullopt);
}

} // namespace
