#pragma once

#include "physics/instruments.h"

namespace physics {

// The psychrometric formula: the vapour pressure e of the air from the readings of a dry-bulb and
// a wet-bulb thermometer,
//   water on the wet bulb:  e = Ew(tw) - A P (t - tw) (1 + kWetBulbTempFactor tw),
//   ice on the wet bulb:    e = Ei(tw) - kIceCoefFactor A P (t - tw),
// e and P in hPa, t and tw in degC, A the psychrometer coefficient of the instrument in 1/degC
// (instruments.h). The form is the WMO Guide's (WMO-No. 8, chapter on the measurement of
// humidity: e' = e'w(p, Tw) - A p (T - Tw), with A set by the instrument and its ventilation),
// here with the saturation pressures of pure water and ice, Ew and Ei, in place of those of moist
// air; the temperature factor and the share for ice are the ones the program has used since its
// first version.

// Growth of the psychrometer coefficient with the wet-bulb temperature, 1/degC: the factor
// (1 + kWetBulbTempFactor tw) of the formula for a wet bulb covered with water.
inline constexpr double kWetBulbTempFactor = 0.00115;
// The share of the coefficient A that applies when the wet bulb is iced (dimensionless): to four
// figures the ratio of the latent heat of evaporation to that of sublimation at 0 degC
// (2.5008 / 2.8345 MJ/kg), since an iced bulb cools by sublimation.
inline constexpr double kIceCoefFactor = 0.88229;

// Relative humidity over water, percent, from the dry-bulb temperature t and the wet-bulb
// temperature tw (degrees Celsius, wet bulb covered with water) and the air pressure P (hPa), by
// the psychrometric formula
//   e = Ew(tw) - A P (t - tw) (1 + 0.00115 tw),   result = e / Ew(t) * 100,
// with A = CoefficientFor(ventilation). No check of arguments or result: a wet bulb far below
// the dry bulb gives a negative humidity, one above it more than 100.
double WetBulbRelHum(double t, double tw, double P, Ventilation ventilation) noexcept;

// As WetBulbRelHum for a wet bulb covered with ice:
//   e = Ei(tw) - 0.88229 A P (t - tw),   result = e / Ew(t) * 100,
// still relative to saturation over water at t (equal readings give IceSaturation(t)).
double WetBulbRelHumIce(double t, double tw, double P, Ventilation ventilation) noexcept;

} // namespace physics
