#pragma once

// Saturation vapour pressure over water and over ice: the Goff-Gratch formulas in the form
// adopted by the WMO (goff_gratch.h names the source and holds the coefficients). Every other
// humidity the program computes is built on these two. Pure functions: no state, no allocation,
// nothing thrown.
//
// Units: the argument is the absolute temperature in kelvin (callers pass Kelvin(t), units.h);
// the result is in hPa.

#include "physics/units.h"

namespace physics {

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

} // namespace physics
