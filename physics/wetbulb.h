#pragma once

#include <cstdint>

namespace physics {

// The ventilation speed of the instrument, read by the wet-bulb functions at every call:
// 0 = 0.8 m/s past the thermometers (station instrument), 1 = 2 m/s (aspirated instrument).
// Only ever 0 or 1. Set from the settings file at start-up and by the ventilation choice.
extern std::uint8_t Ventilation;

} // namespace physics
