/*
 * Compares relative humidity computed from dry-bulb and wet-bulb readings with worked percentages,
 * for water or ice on the wet bulb and for two ventilation speeds. A table of cases runs through
 * one parameterized test, where the case's ice flag picks the function to call. Separate tests
 * cover equal readings, where the result must be saturation, and ventilation values outside the
 * two named ones.
 */
#include "digits.h"
#include "physics/humidity_measures.h"
#include "physics/wetbulb.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

using physics::Ventilation;
constexpr Ventilation kStation = Ventilation::Station;     // 0.8 m/s
constexpr Ventilation kAspirated = Ventilation::Aspirated; // 2 m/s

struct WetBulbCase {
    bool ice;
    double t, tw, P;
    Ventilation ventilation;
    double expected; // percent
};

// GoogleTest prints a failing parameter through this operator, so the message reads like the call
// that failed, with the ventilation as a number.
std::ostream& operator<<(std::ostream& out, const WetBulbCase& c) {
    return out << (c.ice ? "WetBulbRelHumIce(" : "WetBulbRelHum(") << c.t << ", " << c.tw << ", "
               << c.P << ") with Ventilation " << static_cast<int>(c.ventilation);
}

double Humidity(const WetBulbCase& c) {
    return c.ice ? physics::WetBulbRelHumIce(c.t, c.tw, c.P, c.ventilation)
                 : physics::WetBulbRelHum(c.t, c.tw, c.P, c.ventilation);
}

class WetBulbValue : public ::testing::TestWithParam<WetBulbCase> {};

TEST_P(WetBulbValue, MatchesTheWorkedValue) {
    const auto& c = GetParam();
    EXPECT_TRUE(AgreesTo3Digits(Humidity(c), c.expected));
}

// At 20 and 15 the station value falls from 63.4 at pressure 550 to 55.6 at 1000 and 53.9 at 1100,
// while faster air raises 55.6 to 58.5.
INSTANTIATE_TEST_SUITE_P(Water, WetBulbValue,
                         ::testing::Values(WetBulbCase{false, 20, 15, 1000, kStation, 55.6},
                                           WetBulbCase{false, 20, 15, 1000, kAspirated, 58.5},
                                           WetBulbCase{false, 30, 20, 1000, kStation, 35.9},
                                           WetBulbCase{false, 30, 20, 1000, kAspirated, 39.1},
                                           WetBulbCase{false, 20, 15, 550, kStation, 63.4},
                                           WetBulbCase{false, 20, 15, 1100, kStation, 53.9},
                                           // A wet bulb below 0 degC still counts as water.
                                           WetBulbCase{false, 0, -1, 1000, kStation, 80.0},
                                           WetBulbCase{false, 0, -1, 1000, kAspirated, 82.1},
                                           // No limits: the humidity tab judges the result.
                                           WetBulbCase{false, 30, 5, 1000, kStation, -26.5},
                                           WetBulbCase{false, 30, 5, 1000, kAspirated, -18.7},
                                           WetBulbCase{false, 20, 25, 1000, kStation, 153}));

INSTANTIATE_TEST_SUITE_P(Ice, WetBulbValue,
                         ::testing::Values(WetBulbCase{true, -5, -6, 1000, kStation, 70.8},
                                           WetBulbCase{true, -5, -6, 1000, kAspirated, 73.6},
                                           WetBulbCase{true, -1, -2, 1000, kStation, 78.8},
                                           WetBulbCase{true, -1, -2, 1000, kAspirated, 80.8}));

TEST(WetBulb, EqualReadingsOverWaterAreExactlySaturation) {
    for (Ventilation ventilation : {kStation, kAspirated}) {
        for (double t : {-20.0, 0.0, 7.0, 20.0, 45.0}) {
            for (double P : {550.0, 1000.0, 1100.0}) {
                // EXPECT_EQ allows no rounding error: without a difference between the readings,
                // the result must be 100 itself at each pressure.
                EXPECT_EQ(physics::WetBulbRelHum(t, t, P, ventilation), 100) << t << " " << P;
            }
        }
    }
}

TEST(WetBulb, EqualReadingsOverIceAreIceSaturation) {
    for (double P : {500.0, 1000.0}) {
        // Saturation over ice is below saturation over water, so equal readings at -10 give 90.7
        // rather than 100, whatever the pressure.
        EXPECT_TRUE(AgreesTo3Digits(physics::WetBulbRelHumIce(-10, -10, P, kStation), 90.7));
        EXPECT_EQ(physics::WetBulbRelHumIce(-10, -10, P, kStation), physics::IceSaturation(-10));
    }
}

TEST(WetBulb, AnyOtherVentilationByteMeansTheAspiratedInstrument) {
    // The byte comes from the settings file; a stray value must not index past the table.
    const double aspirated = physics::WetBulbRelHum(20, 15, 1000, kAspirated);
    // 255 is the largest value a byte holds. The message prints the value as an int, since a byte
    // would print as a character.
    for (std::uint8_t stray : {std::uint8_t{2}, std::uint8_t{255}}) {
        EXPECT_EQ(physics::WetBulbRelHum(20, 15, 1000, static_cast<Ventilation>(stray)), aspirated)
            << int{stray};
    }
}

} // namespace
