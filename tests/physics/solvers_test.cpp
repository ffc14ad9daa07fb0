#include "digits.h"
#include "physics/detail/solvers.h"
#include "physics/dewpoint.h"
#include "physics/humidity_measures.h"
#include "physics/saturation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using physics::detail::DewPointWithPasses;
using physics::detail::FrostPointWithPasses;

TEST(DewPointEstimate, WorkedValues) {
    EXPECT_TRUE(AgreesTo3Digits(physics::DewPointEstimate(20, 50), 9.29));
    // No logarithm of a non-positive humidity.
    EXPECT_EQ(physics::DewPointEstimate(20, 0), 1e-8);
    EXPECT_EQ(physics::DewPointEstimate(20, -5), 1e-8);
    // Saturated air: the estimate is the air temperature, up to rounding.
    EXPECT_NEAR(physics::DewPointEstimate(20, 100), 20, 1e-13);
}

enum class Solver { Dew, Frost };

struct SolverCase {
    Solver solver;
    float t;         // degC
    float rh;        // percent
    double expected; // degC, to three significant digits
    int passes;      // 0 = not checked
};

std::ostream& operator<<(std::ostream& out, const SolverCase& c) {
    return out << (c.solver == Solver::Dew ? "DewPoint(" : "FrostPoint(") << c.t << ", " << c.rh
               << ")";
}

physics::detail::SolverOutcome Solve(Solver solver, float t, float rh) {
    return solver == Solver::Dew ? DewPointWithPasses(t, rh) : FrostPointWithPasses(t, rh);
}

std::optional<float> SolvePublic(Solver solver, float t, float rh) {
    return solver == Solver::Dew ? physics::DewPointFromRelHum(t, rh)
                                 : physics::FrostPointFromRelHum(t, rh);
}

class SolverValue : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverValue, ConvergesToTheWorkedValue) {
    const auto& c = GetParam();
    const std::optional<float> value = SolvePublic(c.solver, c.t, c.rh);
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(AgreesTo3Digits(*value, c.expected));
    const auto outcome = Solve(c.solver, c.t, c.rh);
    EXPECT_EQ(outcome.value, value) << "the counting variant must give the same answer";
    if (c.passes != 0) {
        EXPECT_EQ(outcome.passes, c.passes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, SolverValue,
    ::testing::Values(
        // First change about 7e-3: below the tolerance, done after one pass.
        SolverCase{Solver::Dew, 20, 50, 9.29, 1},
        // First change just over 0.01: a second pass follows.
        SolverCase{Solver::Dew, -20, 60, -25.8, 2}, SolverCase{Solver::Dew, 0, 80, -3.03, 0},
        SolverCase{Solver::Dew, 30, 10, -4.90, 0}, SolverCase{Solver::Dew, 55, 5, 3.51, 0},
        SolverCase{Solver::Dew, 20, 1, -38.0, 0},
        // The edge of the accepted inputs: slow, but within the limit.
        SolverCase{Solver::Dew, -90, 1, -111, 80},
        // Each pass halves the change: 0.385, 0.196, ..., 0.011, then below 0.01.
        SolverCase{Solver::Frost, -10, 50, -16.5, 7}, SolverCase{Solver::Frost, 0, 50, -8.17, 0},
        SolverCase{Solver::Frost, -5, 90, -5.66, 0}, SolverCase{Solver::Frost, -30, 3, -57.6, 48}));

class SolverNoSolution : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverNoSolution, ReturnsNothing) {
    const auto& c = GetParam();
    EXPECT_EQ(SolvePublic(c.solver, c.t, c.rh), std::nullopt);
    EXPECT_EQ(Solve(c.solver, c.t, c.rh).value, std::nullopt);
    if (c.passes != 0) {
        EXPECT_EQ(Solve(c.solver, c.t, c.rh).passes, c.passes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, SolverNoSolution,
    ::testing::Values(
        SolverCase{Solver::Dew, -91, 50, 0, 0}, SolverCase{Solver::Dew, 56, 50, 0, 0},
        SolverCase{Solver::Dew, 20, 0, 0, 0}, SolverCase{Solver::Dew, 20, -1, 0, 0},
        SolverCase{Solver::Dew, 20, 100.5, 0, 0}, SolverCase{Solver::Dew, NAN, 100, 0, 0},
        SolverCase{Solver::Dew, 20, NAN, 0, 0}, SolverCase{Solver::Frost, 1, 50, 0, 0},
        SolverCase{Solver::Frost, -91, 50, 0, 0}, SolverCase{Solver::Frost, NAN, 50, 0, 0},
        // Supersaturated over ice (RHi about 105): no frost point below t.
        SolverCase{Solver::Frost, -10, 95, 0, 0},
        // At 0 degC water saturation lies just above ice saturation: RHi 100.01.
        SolverCase{Solver::Frost, 0, 100, 0, 0}));

INSTANTIATE_TEST_SUITE_P(NoConvergence, SolverNoSolution,
                         ::testing::Values(SolverCase{Solver::Dew, -90, 0.5, 0, 100},
                                           SolverCase{Solver::Frost, 0, 1, 0, 100},
                                           SolverCase{Solver::Frost, -5, 1, 0, 100}));

TEST(DewPoint, SaturatedAirReturnsTheAirTemperatureUnchanged) {
    for (float t : {20.0f, -90.0f, 55.0f, 20.1f}) {
        const auto outcome = DewPointWithPasses(t, 100);
        EXPECT_EQ(outcome.value, t);
        EXPECT_EQ(outcome.passes, 0);
    }
}

TEST(DewPoint, ArgumentsAreNarrowedToSingle) {
    // The single nearest 33.3 lies a little below it.
    EXPECT_TRUE(AgreesTo3Digits(physics::DewPointFromRelHum(20.1, 33.3).value(), 3.49));
    // The result is the single 20.1, not the double 20.1.
    EXPECT_EQ(double{physics::DewPointFromRelHum(20.1, 100).value()}, double{20.1f});
    // Just past the limits in double, on them in single: accepted.
    EXPECT_EQ(physics::DewPointFromRelHum(20, 100.000001), 20.0f);
    EXPECT_NE(physics::DewPointFromRelHum(55.000001, 50), std::nullopt);
}

TEST(FrostPoint, AirSaturatedOverIceHasItsFrostPointAtTheAirTemperature) {
    // Measured: exactly t at each of these. The humidity narrowed to single is off by up to half a
    // unit in its last place, which moves the exact frost point by under 1e-6 degC; the allowance
    // is four units in the last place of a single near -90 degC (7.6e-6 degC each).
    constexpr double kSaturatedTolerance = 3e-5; // degC
    for (float t : {-1.0f, -10.0f, -30.0f, -60.0f, -90.0f}) {
        const float rhOfIceSaturation = static_cast<float>(physics::IceSaturation(t));
        EXPECT_NEAR(physics::FrostPointFromRelHum(t, rhOfIceSaturation).value(), t,
                    kSaturatedTolerance)
            << t;
    }
}

// ---- Accuracy over the whole range, against the exact root

using SaturationFn = double (*)(double T) noexcept;

// The exact dew point (saturation = Ew) or frost point (saturation = Ei), degC, of air at t degC
// with the relative humidity rh percent over water: the root x of
//   saturation(x + 273.15) = rh / 100 * Ew(t + 273.15),
// by bisection in long double. Saturation rises with temperature, and the root lies below t
// wherever the solver has one to give, so the bracket below holds it.
long double ExactRoot(SaturationFn saturation, float t, float rh) {
    constexpr long double kLowestRoot = -150;   // degC, below any root of the range swept
    constexpr long double kAboveAirTemp = 1;    // degC, margin of the bracket above t
    constexpr long double kResolution = 1e-12L; // degC, width at which bisection stops
    constexpr long double kPercent = 100;
    const long double target = static_cast<long double>(rh) / kPercent *
                               physics::Ew(double{t} + physics::kCelsiusToKelvin);
    const auto at = [saturation](long double x) -> long double {
        return saturation(static_cast<double>(x + physics::kCelsiusToKelvin));
    };
    long double low = kLowestRoot;
    long double high = static_cast<long double>(t) + kAboveAirTemp;
    EXPECT_TRUE(at(low) < target && target < at(high))
        << "no root bracketed at " << t << ", " << rh;
    while (high - low > kResolution) {
        const long double middle = (low + high) / 2;
        (at(middle) < target ? low : high) = middle;
    }
    return (low + high) / 2;
}

// Humidities from lowestRh to highestRh (percent, both included) in steps of rhStep, over which
// the solver's result lies within bound (degC) of the exact root.
struct HumidityBand {
    float lowestRh;
    float highestRh;
    float rhStep;
    double bound;
};

struct SolverSweep {
    Solver solver;
    float highestT; // degC, top of the solver's range; the sweep starts at -90 degC
    std::vector<HumidityBand> bands;
    // The solver may give up (no solution) only in this corner of very dry air: RH up to
    // failureRh percent and t between failureLowestT and failureHighestT degC.
    float failureRh;
    float failureLowestT;
    float failureHighestT;
};

std::ostream& operator<<(std::ostream& out, const SolverSweep& s) {
    return out << (s.solver == Solver::Dew ? "DewPoint" : "FrostPoint");
}

class SolverAccuracy : public ::testing::TestWithParam<SolverSweep> {};

// The bounds are the largest differences measured on a grid of 0.1 degC by 0.1 % over the whole
// range, refined to 0.001 around the largest ones (bench/NOTES.md), raised by one to five percent.
// This sweep is coarser so that it runs in well under a second, also under AddressSanitizer: it
// keeps every band's lowest humidity, where the largest differences lie, and its own largest
// differences come within 0.02 degC of the measured ones. A change that makes a solver less
// accurate anywhere on it, or makes it give up outside the dry corner, fails.
TEST_P(SolverAccuracy, StaysWithinTheMeasuredDistanceOfTheExactRoot) {
    const auto& sweep = GetParam();
    constexpr float kLowestT = -90;  // degC
    constexpr float kTempStep = 0.5; // degC
    const SaturationFn saturation = sweep.solver == Solver::Dew ? physics::Ew : physics::Ei;
    const auto tempSteps = std::lround((sweep.highestT - kLowestT) / kTempStep);
    for (const auto& band : sweep.bands) {
        const auto rhSteps = std::lround((band.highestRh - band.lowestRh) / band.rhStep);
        double largest = 0;
        float largestT = 0;
        float largestRh = 0;
        for (long i = 0; i <= tempSteps; ++i) {
            const float t = kLowestT + static_cast<float>(i) * kTempStep;
            for (long j = 0; j <= rhSteps; ++j) {
                const float rh = band.lowestRh + static_cast<float>(j) * band.rhStep;
                // Air supersaturated over ice has no frost point below t.
                if (sweep.solver == Solver::Frost && rh > physics::IceSaturation(t)) {
                    continue;
                }
                const std::optional<float> solved = SolvePublic(sweep.solver, t, rh);
                if (!solved) {
                    EXPECT_TRUE(rh <= sweep.failureRh && t >= sweep.failureLowestT &&
                                t <= sweep.failureHighestT)
                        << sweep << " gave up at t = " << t << ", RH = " << rh;
                    continue;
                }
                const float value = *solved;
                const auto difference =
                    static_cast<double>(std::fabs(value - ExactRoot(saturation, t, rh)));
                if (difference > largest) {
                    largest = difference;
                    largestT = t;
                    largestRh = rh;
                }
            }
        }
        EXPECT_LE(largest, band.bound) << sweep << " at t = " << largestT << ", RH = " << largestRh;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WholeRange, SolverAccuracy,
    ::testing::Values(
        // Measured: 1.090, 0.601, 0.150 and 0.0501 degC; gives up only at t <= -84.28 with
        // RH <= 0.673.
        SolverSweep{
            Solver::Dew,
            55,
            {{0.5, 1, 0.1, 1.10}, {1, 5, 0.25, 0.61}, {5, 20, 1, 0.155}, {20, 100, 2.5, 0.052}},
            0.7,
            -90,
            -84},
        // Measured: 1.067, 0.610, 0.180 and 0.0429 degC; gives up only at t >= -30.27 with
        // RH <= 2.033.
        SolverSweep{
            Solver::Frost,
            0,
            {{0.5, 1, 0.1, 1.08}, {1, 5, 0.25, 0.62}, {5, 20, 1, 0.185}, {20, 100, 2.5, 0.044}},
            2.1,
            -30.5,
            0}));

} // namespace
