#include "digits.h"
#include "physics/detail/solvers.h"
#include "physics/wmoewei.h"

#include <cmath>
#include <gtest/gtest.h>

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

float SolvePublic(Solver solver, float t, float rh) {
    return solver == Solver::Dew ? physics::DewPointFromRelHum(t, rh)
                                 : physics::FrostPointFromRelHum(t, rh);
}

class SolverValue : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverValue, ConvergesToTheWorkedValue) {
    const auto& c = GetParam();
    const float value = SolvePublic(c.solver, c.t, c.rh);
    EXPECT_TRUE(AgreesTo3Digits(value, c.expected));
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

TEST_P(SolverNoSolution, ReturnsTheSentinel) {
    const auto& c = GetParam();
    EXPECT_EQ(SolvePublic(c.solver, c.t, c.rh), physics::kNoSolution);
    EXPECT_EQ(SolvePublic(c.solver, c.t, c.rh), -999.0f);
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
    EXPECT_TRUE(AgreesTo3Digits(physics::DewPointFromRelHum(20.1, 33.3), 3.49));
    // The result is the single 20.1, not the double 20.1.
    EXPECT_EQ(double{physics::DewPointFromRelHum(20.1, 100)}, double{20.1f});
    // Just past the limits in double, on them in single: accepted.
    EXPECT_EQ(physics::DewPointFromRelHum(20, 100.000001), 20.0f);
    EXPECT_NE(physics::DewPointFromRelHum(55.000001, 50), physics::kNoSolution);
}

TEST(FrostPoint, AirSaturatedOverIceHasItsFrostPointAtTheAirTemperature) {
    for (float t : {-1.0f, -10.0f, -30.0f, -60.0f, -90.0f}) {
        const float rhOfIceSaturation = static_cast<float>(physics::IceSaturation(t));
        EXPECT_NEAR(physics::FrostPointFromRelHum(t, rhOfIceSaturation), t, 0.01) << t;
    }
}

} // namespace
