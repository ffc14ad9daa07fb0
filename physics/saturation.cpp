#include "physics/saturation.h"

#include "physics/goff_gratch.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace physics {

namespace {

using namespace goff_gratch;

// ln 10 (dimensionless), for powers of ten taken as exp(x ln 10).
constexpr double kLn10 = std::numbers::ln10;

// The coefficients of log10(T/T1) and log10(T1/T), divided by ln 10 so that they apply to the
// natural logarithms. Written out to 20 digits rather than divided here: the quotient computed
// in double differs from them in the last bit, and every pressure the program has shown was
// computed with these.
constexpr double kWaterBOverLn10 = 2.1836326550095501895;
constexpr double kIceBOverLn10 = 1.5489286414872237734;
static_assert(kWaterBOverLn10 - kWaterB / kLn10 < 1e-15 &&
              kWaterB / kLn10 - kWaterBOverLn10 < 1e-15);
static_assert(kIceBOverLn10 - kIceB / kLn10 < 1e-15 && kIceB / kLn10 - kIceBOverLn10 < 1e-15);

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

// What Ew and Ei give outside their domain (T <= 0 K, or not a number): no pressure at all.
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
