#pragma once

// The dew point over water and the frost point over ice of air with a given temperature and
// relative humidity: a closed-form first estimate, refined by iteration on Ew and Ei
// (saturation.h). Pure functions: no state, no allocation, nothing thrown.
//
// Units: temperatures in degrees Celsius; relative humidity in percent with respect to water.
//
// Why single precision: the solvers take the air temperature and humidity as float and return a
// float, because the program has always handed them the readings narrowed to single precision and
// shown their single-precision answer. The iteration stops at the first pass that moves by less
// than 0.01 degC, short of the exact root, so where it stops depends on the arguments' last bits;
// taking or returning double would move the dew points near a rounding boundary by a tenth of a
// degree in the window, in the CSV of tumanika-calc and in the handbook's tables, which stay
// exactly as the program has always given them. The estimate and the iteration themselves are
// carried out in double.

#include <optional>

namespace physics {

// Closed-form estimate of the dew point, degrees Celsius, from the air temperature t (degrees
// Celsius) and the relative humidity RH (percent): with T = t + 273.15 and L = ln(100 / RH),
//   1 / (result + 273.15) = 1 / T + L / (2 (15 L - 2.1 t + 2711.5)).
// Accurate to a few tenths of a degree; the solvers refine it. RH <= 0 gives 1e-8. The formula
// and its constants are those the program has used since its first version.
double DewPointEstimate(double t, double RH) noexcept;

// Dew point over water, degrees Celsius, of air at t degrees Celsius (-90 <= t <= 55) with the
// relative humidity RH percent (0 < RH <= 100). Starts from DewPointEstimate and refines it by a
// damped fixed-point iteration on the humidity of Ew (factor 0.1, stop when the iterate moves by
// less than 0.01 degC, at most 100 passes). RH = 100 returns t itself.
// Returns nothing for arguments out of range or without convergence, which happens only in very
// dry, very cold air (t <= -84.28 with RH <= 0.673).
// Accuracy: over t from -90 to 55 degC and RH from 0.5 to 100 %, the result lies within 1.09 degC
// of the exact root Td of Ew(Td + 273.15) = RH Ew(t + 273.15) / 100; within 0.601 degC from RH
// 1 %, 0.150 degC from 5 % and 0.051 degC from 20 %. In dry air each pass closes only a small
// share of the distance to the root, so the iteration stops short of it, often after one pass
// with the estimate's own error left standing. (How these figures were measured: bench/NOTES.md.)
std::optional<float> DewPointFromRelHum(float t, float RH) noexcept;

// Frost point over ice, degrees Celsius, of air at t degrees Celsius (-90 <= t <= 0) with the
// relative humidity RH percent with respect to water. RH is first turned into the humidity with
// respect to ice, RHi = Ew(T) RH / Ei(T), which must lie in (0, 100]: air supersaturated over ice
// has no frost point below t. Then as DewPointFromRelHum, with Ei in place of Ew.
// Returns nothing for arguments out of range or without convergence, which happens only in dry
// air in the warmer part of the range, where the iteration is slowest (t >= -30.27 with
// RH <= 2.033).
// Accuracy: over t from -90 to 0 degC and RH from 0.5 % up to saturation over ice, the result lies
// within 1.067 degC of the exact root Tf of Ei(Tf + 273.15) = RH Ew(t + 273.15) / 100; within
// 0.610 degC from RH 1 %, 0.181 degC from 5 % and 0.043 degC from 20 % (bench/NOTES.md).
std::optional<float> FrostPointFromRelHum(float t, float RH) noexcept;

} // namespace physics
