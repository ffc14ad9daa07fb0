#include "physics/dewpoint.h"

#include "physics/detail/solvers.h"
#include "physics/saturation.h"

#include <cmath>

namespace physics {

namespace {

// DewPointEstimate: 1 / Td = 1 / T + L / (2 D), D = kEstimateSlope L - kEstimateTempSlope t
// + kEstimateBase, with L = ln(100 / RH). The estimate is the program's own: its constants are
// those the program has used since its first version, and the solvers refine what it gives.
constexpr double kEstimateBase = 2711.5;    // K
constexpr double kEstimateSlope = 15;       // K per unit of L
constexpr double kEstimateTempSlope = 2.1;  // K per degC
constexpr double kEstimateFactor = 2;       // the 2 in 2 D (dimensionless)
constexpr double kSaturatedPercent = 100;   // RH of saturated air, %, by definition
constexpr double kEstimateForDryAir = 1e-8; // degC, answered when RH <= 0 (no logarithm)

// Valid air temperatures of the solvers, degC: the program's own range (dewpoint.h).
constexpr float kLowestAirTemp = -90;
constexpr float kHighestDewAirTemp = 55;
constexpr float kHighestFrostAirTemp = 0;

// The iteration's own settings, as the program has always had them (dewpoint.h tells why they,
// like the single precision, stay as they are).
// Each pass moves the iterate by this share of the humidity misfit (degC per percent).
constexpr double kRelaxation = 0.1;
// The iteration stops when the iterate moves by strictly less than this, degC.
constexpr double kStopChange = 0.01;

using SaturationFn = double (*)(double T) noexcept;

// The damped fixed-point iteration shared by the dew and frost points: moves x until the
// humidity of saturation at x, relative to saturation at t, matches target (percent).
detail::SolverOutcome Refine(SaturationFn saturation, float t, float target) noexcept {
    const double rh = target;
    // Saturation at t is the same on every pass, so it is evaluated once.
    const double atAir = saturation(static_cast<double>(t) + kCelsiusToKelvin);
    double x = DewPointEstimate(t, rh);
    for (int pass = 1; pass <= detail::kMaxSolverPasses; ++pass) {
        const double previous = x;
        const double r = saturation(previous + kCelsiusToKelvin) / atAir * kSaturatedPercent;
        x = previous + kRelaxation * (rh - r);
        if (std::fabs(x - previous) < kStopChange) {
            return {static_cast<float>(x), pass};
        }
    }
    return {std::nullopt, detail::kMaxSolverPasses};
}

// Written as "not inside" so that a NaN argument is refused too, rather than handed back as
// the answer for saturated air or iterated to no end.
bool OutsideAirTempRange(float t, float highest) noexcept {
    return !(t >= kLowestAirTemp && t <= highest);
}

// Humidity, percent, outside (0, 100]: no dew or frost point.
bool OutsideHumidityRange(float rh) noexcept {
    return !(rh > 0 && rh <= kSaturatedPercent);
}

} // namespace

double DewPointEstimate(double t, double RH) noexcept {
    if (!(RH > 0)) {
        return kEstimateForDryAir;
    }
    const double T = t + kCelsiusToKelvin;
    const double lambda = std::log(kSaturatedPercent / RH);
    const double d = (kEstimateSlope * lambda - kEstimateTempSlope * t) + kEstimateBase;
    return (T * kEstimateFactor * d) / (lambda * T + kEstimateFactor * d) - kCelsiusToKelvin;
}

namespace detail {

SolverOutcome DewPointWithPasses(float t, float RH) noexcept {
    if (OutsideAirTempRange(t, kHighestDewAirTemp)) {
        return {std::nullopt, 0};
    }
    if (OutsideHumidityRange(RH)) {
        return {std::nullopt, 0};
    }
    if (RH == kSaturatedPercent) {
        return {t, 0};
    }
    return Refine(Ew, t, RH);
}

SolverOutcome FrostPointWithPasses(float t, float RH) noexcept {
    if (OutsideAirTempRange(t, kHighestFrostAirTemp)) {
        return {std::nullopt, 0};
    }
    const double T = static_cast<double>(t) + kCelsiusToKelvin;
    // The humidity with respect to ice, narrowed to single like the solver's own arguments.
    const auto rhIce = static_cast<float>((Ew(T) * RH) / Ei(T));
    if (OutsideHumidityRange(rhIce)) {
        return {std::nullopt, 0};
    }
    if (rhIce == kSaturatedPercent) {
        return {t, 0};
    }
    return Refine(Ei, t, rhIce);
}

} // namespace detail

std::optional<float> DewPointFromRelHum(float t, float RH) noexcept {
    return detail::DewPointWithPasses(t, RH).value;
}

std::optional<float> FrostPointFromRelHum(float t, float RH) noexcept {
    return detail::FrostPointWithPasses(t, RH).value;
}

} // namespace physics
