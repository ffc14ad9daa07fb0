#pragma once

#include <array>
#include <cstdint>

namespace physics {

// The ventilation speed of the instrument, read by the wet-bulb functions at every call:
// 0 = 0.8 m/s past the thermometers (station instrument), 1 = 2 m/s (aspirated instrument).
// Only ever 0 or 1. Set from the settings file at start-up and by the ventilation choice.
extern std::uint8_t Ventilation;

// The coefficient A of the wet-bulb formula, 1/degC, indexed by Ventilation:
// 0.8 m/s (station instrument) and 2 m/s (aspirated instrument).
inline constexpr std::array<double, 2> VentilationCoef = {0.0007947, 0.000662};

// Relative humidity over water, percent, from the dry-bulb temperature t and the wet-bulb
// temperature tw (degrees Celsius, wet bulb covered with water) and the air pressure P (hPa), by
// the psychrometric formula
//   e = Ew(tw) - A P (t - tw) (1 + 0.00115 tw),   result = e / Ew(t) * 100,
// with A = VentilationCoef[Ventilation]. No check of arguments or result: a wet bulb far below
// the dry bulb gives a negative humidity, one above it more than 100.
double WetBulbRelHum(double t, double tw, double P) noexcept;

// As WetBulbRelHum for a wet bulb covered with ice:
//   e = Ei(tw) - 0.88229 A P (t - tw),   result = e / Ew(t) * 100,
// still relative to saturation over water at t (equal readings give IceSaturation(t)).
double WetBulbRelHumIce(double t, double tw, double P) noexcept;

} // namespace physics
