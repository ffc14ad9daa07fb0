#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The two psychrometers the program computes for, told apart by the air speed past their
// thermometers: the speed and the psychrometer coefficient of each, in one table. What the texts
// call them is calc/instrument_words.h; how the settings file writes them, settings/settings.cpp.
namespace physics {

enum class Ventilation : std::uint8_t {
    Station,   // a station instrument in its screen, ventilated by the wind
    Aspirated, // an aspirated instrument with its own fan
};

// The psychrometer coefficient A of the psychrometric formula (wetbulb.h), 1/degC, at the
// instrument's ventilation speed: A for a station psychrometer ventilated at 0.8 m/s and for an
// aspirated one at 2 m/s, in the formula e = E(t') - A P (t - t')(1 + 0.00115 t'). The WMO Guide
// (WMO-No. 8, chapter on the measurement of humidity) gives A as a property of each instrument
// and its ventilation; these two values are the ones the program has used since its first
// version.
inline constexpr double kStationCoefficient = 0.0007947;
inline constexpr double kAspiratedCoefficient = 0.000662;

struct Instrument {
    Ventilation ventilation;
    double speed;               // the air speed past the thermometers, m/s
    std::string_view speedText; // that speed as every text writes it ("2", "0.8"), m/s
    double coefficient;         // the psychrometer coefficient A, 1/degC
};

// The aspirated instrument first: it is the one the program starts with. Each speed is the one
// at which its coefficient above holds.
inline constexpr std::array<Instrument, 2> kInstruments = {{
    {Ventilation::Aspirated, 2.0, "2", kAspiratedCoefficient},
    {Ventilation::Station, 0.8, "0.8", kStationCoefficient},
}};

constexpr const Instrument& InstrumentOf(Ventilation ventilation) noexcept {
    return ventilation == Ventilation::Station ? kInstruments[1] : kInstruments[0];
}

// The coefficient A for an instrument, 1/degC.
constexpr double CoefficientFor(Ventilation ventilation) noexcept {
    return InstrumentOf(ventilation).coefficient;
}

// The instrument ventilated at this speed (m/s), if either is.
constexpr const Instrument* InstrumentAtSpeed(double metresPerSecond) noexcept {
    for (const Instrument& instrument : kInstruments) {
        if (instrument.speed == metresPerSecond) {
            return &instrument;
        }
    }
    return nullptr;
}

} // namespace physics
