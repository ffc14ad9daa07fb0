#pragma once

#include <array>
#include <cstdint>

namespace physics {

// The ventilation speed of the instrument: the air speed past the thermometers. The values are
// those the settings file stores (0 and 1).
enum class Ventilation : std::uint8_t {
    Station = 0,   // 0.8 m/s: a station instrument, ventilated by the wind
    Aspirated = 1, // 2 m/s: an aspirated instrument with its own fan
};

// The coefficient A of the wet-bulb formula, 1/degC, indexed by the value of Ventilation:
// 0.8 m/s (station instrument) and 2 m/s (aspirated instrument).
inline constexpr std::array<double, 2> VentilationCoef = {0.0007947, 0.000662};

// The coefficient A for an instrument, 1/degC. A value outside the two named ones (a stray byte)
// counts as the aspirated instrument, as the settings file's "true" does.
constexpr double CoefficientFor(Ventilation ventilation) noexcept {
    return VentilationCoef[ventilation == Ventilation::Station ? 0 : 1];
}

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
