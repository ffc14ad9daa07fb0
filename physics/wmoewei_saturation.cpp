#include "physics/wmoewei.h"
#include "physics/wmoewei_constants.h"

#include <cmath>
#include <limits>

namespace physics {

namespace {

// Goff-Gratch over water, as the coefficients of log10 Ew.
constexpr double kWaterA = 10.79574;   // of (1 - T1/T)
constexpr double kWaterC = 1.50475e-4; // of [1 - 10^(kWaterCExp (T/T1 - 1))]
constexpr double kWaterCExp = -8.2969;
constexpr double kWaterD = 4.2873e-4; // of [10^(kWaterDExp (1 - T1/T)) - 1]
constexpr double kWaterDExp = 4.76955;
// The coefficient 5.02800 of log10(T/T1), divided by ln 10 so that it applies to ln(T/T1).
constexpr double kWaterBOverLn10 = 2.1836326550095501895;

// Goff-Gratch over ice, as the coefficients of log10 Ei.
constexpr double kIceA = -9.09685; // of (T1/T - 1)
constexpr double kIceC = 0.87682;  // of (1 - T/T1)
// The coefficient 3.56654 of log10(T1/T), subtracted, divided by ln 10 to apply to ln(T1/T).
constexpr double kIceBOverLn10 = 1.5489286414872237734;

// log10 of the saturation pressure at T1, common to water and ice: 10^0.78614 = 6.1115 hPa.
constexpr double kLog10PressureAtT1 = 0.78614;

// 10^x as exp(x ln 10): one exponential, no logarithm. Agrees with pow(10, x) to the last
// bit or two, which the small coefficients of the water formula's power terms make invisible.
inline double TenTo(double x) noexcept {
    return std::exp(x * kLn10);
}

// Absolute zero and below have no saturation pressure. Without this test Ei(0) would come out
// as a plausible 0 hPa instead of an error.
inline bool OutsideDomain(double T) noexcept {
    return !(T > 0);
}

constexpr double kNoPressure = std::numeric_limits<double>::quiet_NaN();

} // namespace

double Ew(double T) noexcept {
    if (OutsideDomain(T)) {
        return kNoPressure;
    }
    const double ratio = T / kTriplePoint;   // T/T1
    const double inverse = kTriplePoint / T; // T1/T
    const double a = (1 - TenTo(kWaterCExp * (ratio - 1))) * kWaterC;
    const double b = (1 - inverse) * kWaterA - std::log(ratio) * kWaterBOverLn10;
    const double s = b + a;
    const double c = (TenTo((1 - inverse) * kWaterDExp) - 1) * kWaterD;
    const double log10Pressure = (c + s) + kLog10PressureAtT1;
    return TenTo(log10Pressure);
}

double Ei(double T) noexcept {
    if (OutsideDomain(T)) {
        return kNoPressure;
    }
    const double inverse = kTriplePoint / T; // T1/T
    const double log10Pressure = ((kIceA * (inverse - 1) - std::log(inverse) * kIceBOverLn10) +
                                  kIceC * (1 - T / kTriplePoint)) +
                                 kLog10PressureAtT1;
    return TenTo(log10Pressure);
}

} // namespace physics
