#pragma once

namespace physics {

// Offset from degrees Celsius to kelvin, K, by the definition of the Celsius scale. Every caller of
// Ew and Ei forms t + kCelsiusToKelvin; it is not the triple point of water (273.16 K), which lives
// inside the saturation formulas.
inline constexpr double kCelsiusToKelvin = 273.15;

// A temperature in degrees Celsius as kelvin, the argument of Ew and Ei.
constexpr double Kelvin(double celsius) noexcept {
    return celsius + kCelsiusToKelvin;
}

} // namespace physics
