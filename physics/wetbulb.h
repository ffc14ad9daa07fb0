#pragma once

#include "physics/instruments.h"

namespace physics {

// Growth of the psychrometer coefficient with the wet-bulb temperature, 1/degC: the factor
// (1 + kWetBulbTempFactor tw) of the formula for a wet bulb covered with water.
inline constexpr double kWetBulbTempFactor = 0.00115;
// The share of the coefficient A that applies when the wet bulb is iced (dimensionless).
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
