#pragma once

#include <cmath>
#include <gtest/gtest.h>

// True when actual rounds to expected at expected's last significant digit: the worked values
// of the humidity formulas are quoted to three significant digits (2.60, 0.380, 1.87e-4).
inline ::testing::AssertionResult AgreesTo3Digits(double actual, double expected) {
    constexpr int kDigits = 3;
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - (kDigits - 1));
    // A little slack for the decimal literal itself, which is not exact in binary.
    constexpr double kSlack = 1e-9;
    if (std::fabs(actual - expected) <= unit / 2 * (1 + kSlack)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " does not round to " << expected << " (half a unit is " << unit / 2 << ")";
}
