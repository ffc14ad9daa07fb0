#pragma once

// Saturation vapour pressures (Goff-Gratch formulas in the form adopted by the WMO), the
// dew-point and frost-point solvers built on them, and the humidity measures derived from them.
// Pure functions: no state, no allocation, nothing thrown.
//
// Units: temperatures in degrees Celsius except the arguments of Ew and Ei, which are kelvin
// (callers pass t + kCelsiusToKelvin); pressures in hPa; relative humidity in percent with
// respect to water unless said otherwise.

#include "physics/units.h"

#include <optional>

namespace physics {

// ---- Saturation vapour pressure

// Saturation vapour pressure over a plane surface of pure water, hPa, at the absolute
// temperature T in kelvin. Goff-Gratch in the WMO form, with T1 = 273.16 K:
//   log10 Ew = 10.79574 (1 - T1/T) - 5.02800 log10(T/T1)
//            + 1.50475e-4 [1 - 10^(-8.2969 (T/T1 - 1))]
//            + 4.2873e-4 [10^(4.76955 (1 - T1/T)) - 1] + 0.78614.
// Defined for every T > 0 and not cut off below T1 (supercooled water). T <= 0 gives NaN.
double Ew(double T) noexcept;

// Saturation vapour pressure over a plane surface of ice, hPa, at the absolute temperature T in
// kelvin. Goff-Gratch in the WMO form, with T1 = 273.16 K:
//   log10 Ei = -9.09685 (T1/T - 1) - 3.56654 log10(T1/T) + 0.87682 (1 - T/T1) + 0.78614.
// Defined for every T > 0 and not cut off above T1. T <= 0 gives NaN.
double Ei(double T) noexcept;

// ---- Dew point and frost point

// Closed-form estimate of the dew point, degrees Celsius, from the air temperature t (degrees
// Celsius) and the relative humidity RH (percent): with T = t + 273.15 and L = ln(100 / RH),
//   1 / (result + 273.15) = 1 / T + L / (2 (15 L - 2.1 t + 2711.5)).
// Accurate to a few tenths of a degree; the solvers refine it. RH <= 0 gives 1e-8.
double DewPointEstimate(double t, double RH) noexcept;

// Dew point over water, degrees Celsius, of air at t degrees Celsius (-90 <= t <= 55) with the
// relative humidity RH percent (0 < RH <= 100). Starts from DewPointEstimate and refines it by a
// damped fixed-point iteration on the humidity of Ew (factor 0.1, stop when the iterate moves by
// less than 0.01 degC, at most 100 passes). RH = 100 returns t itself.
// Returns nothing for arguments out of range or without convergence (very dry air, e.g.
// t = -90 with RH below 1).
// Accuracy: over t from -90 to 55 degC and RH from 0.5 to 100 %, the result lies within 1.09 degC
// of the exact root Td of Ew(Td + 273.15) = RH Ew(t + 273.15) / 100; the largest difference is at
// t = -60.8 degC, RH = 0.5 % (-95.12 against -94.03 degC). It shrinks as the air gets moister:
// within 0.601 degC from RH 1 %, 0.150 degC from 5 % and 0.051 degC from 20 % (largest at t = 55,
// RH = 29.3 %). In dry air each pass closes only a small share of the distance to the root, so
// the iteration stops short of it, often after one pass with the estimate's own error left
// standing. Measured on a grid of 0.1 degC by 0.1 %, refined to 0.001 around the largest
// differences, leaving out the 88 of its 1445196 inputs without convergence; a scan of RH up to
// 3.5 % by 0.01 degC and 0.001 % finds those only at t <= -84.28 with RH <= 0.673.
std::optional<float> DewPointFromRelHum(float t, float RH) noexcept;

// Frost point over ice, degrees Celsius, of air at t degrees Celsius (-90 <= t <= 0) with the
// relative humidity RH percent with respect to water. RH is first turned into the humidity with
// respect to ice, RHi = Ew(T) RH / Ei(T), which must lie in (0, 100]: air supersaturated over ice
// has no frost point below t. Then as DewPointFromRelHum, with Ei in place of Ew.
// Returns nothing for arguments out of range or without convergence.
// Accuracy: over t from -90 to 0 degC and RH from 0.5 % up to saturation over ice, the result lies
// within 1.067 degC of the exact root Tf of Ei(Tf + 273.15) = RH Ew(t + 273.15) / 100; the largest
// difference is at t = -30.1 degC, RH = 0.5 % (-71.33 against -70.26 degC, after 100 passes). It
// shrinks as the air gets moister: within 0.610 degC from RH 1 %, 0.181 degC from 5 % and
// 0.043 degC from 20 %. Measured as for DewPointFromRelHum, leaving out the 2594 of its 609976
// inputs without convergence; the finer scan finds those only at t >= -30.27 with RH <= 2.033,
// dry air in the warmer part of the range, where the iteration is slowest.
std::optional<float> FrostPointFromRelHum(float t, float RH) noexcept;

// ---- Derived measures

// Relative humidity over water, percent, of air at t whose dew point is td (both degrees
// Celsius): Ew(td) / Ew(t) * 100. No check: td above t gives more than 100.
double RelHumFromDewPoint(double t, double td) noexcept;

// Humidity with respect to saturation over ice, percent, of air at t whose dew point is td (both
// degrees Celsius): Ew(td) / Ei(t) * 100.
double RelHumIceFromDewPoint(double t, double td) noexcept;

// Relative humidity over water, percent, of air at t degrees Celsius that is saturated over ice:
// Ei(t) / Ew(t) * 100.
double IceSaturation(double t) noexcept;

// Water-vapour density, g/m3, of air at t degrees Celsius with relative humidity RH percent:
// e / (Rv T), Rv = 461.51405 J/(kg K) the specific gas constant of water vapour.
double AbsoluteHumidity(double t, double RH) noexcept;

// The four ratios below take the air temperature t (degrees Celsius), the relative humidity RH
// (percent) and the air pressure P (hPa), form the vapour pressure e = Ew(t) RH / 100 and use
// eps = 0.62198, the ratio of the molar masses of water vapour and dry air. Each returns
// nothing when P is too low for e; the guards differ on purpose, as each says.

// Mass fraction of water vapour, per mille: eps e / (P - (1 - eps) e). Requires (1 - eps) e < P,
// so it gives 1000 at P = e and more than 1000 between (1 - eps) e and e.
std::optional<double> SpecificHumidity(double t, double RH, double P) noexcept;

// Mass of vapour per mass of dry air, per mille: eps e / (P - e). Requires P > e.
std::optional<double> MixingRatio(double t, double RH, double P) noexcept;

// Vapour pressure per dry-air pressure, per mille: e / (P - e). Requires P > e.
std::optional<double> MolarMixingRatio(double t, double RH, double P) noexcept;

// Mole fraction of water vapour, per mille: e / P. Requires P >= e (gives 1000 at P = e).
std::optional<double> MoleFraction(double t, double RH, double P) noexcept;

} // namespace physics
