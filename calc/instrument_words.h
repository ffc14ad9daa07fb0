#pragma once

#include "calc/language.h"
#include "physics/instruments.h"

#include <array>
#include <string>
#include <string_view>

// What the window, tumanika-calc, its manual pages and the printed tables call the two
// psychrometers of physics/instruments.h, in one table of the same order.
namespace calc {

struct InstrumentWords {
    physics::Ventilation ventilation;
    std::string_view russianName; // the instrument's adjective: "аспирационный", "станционный"
    std::string_view russianOf; // the same after "для": "аспирационного", "станционного"
    std::string_view englishName; // "aspirated", "station"
};

inline constexpr std::array<InstrumentWords, physics::kInstruments.size()> kInstrumentWords = {{
    {physics::Ventilation::Aspirated, "аспирационный", "аспирационного", "aspirated"},
    {physics::Ventilation::Station, "станционный", "станционного", "station"},
}};

constexpr bool InTheInstrumentsOrder() noexcept {
    for (std::size_t i = 0; i < kInstrumentWords.size(); ++i) {
        if (kInstrumentWords[i].ventilation != physics::kInstruments[i].ventilation) {
            return false;
        }
    }
    return true;
}
static_assert(InTheInstrumentsOrder(), "one entry per instrument, in physics::kInstruments' order");

constexpr const InstrumentWords& WordsFor(physics::Ventilation ventilation) noexcept {
    return ventilation == kInstrumentWords[1].ventilation ? kInstrumentWords[1]
                                                          : kInstrumentWords[0];
}

// The unit after an instrument's speed, in each language.
inline constexpr Texts kSpeedUnits = {" м/с", " m/s"};

// An instrument's speed as the window's buttons, hints and copied line write it: "2 м/с",
// "0.8 м/с" ("0.8 m/s" in English).
inline std::string SpeedText(physics::Ventilation ventilation,
                             Language language = Language::Russian) {
    return std::string(physics::InstrumentOf(ventilation).speedText) +
           InLanguage(kSpeedUnits, language);
}

} // namespace calc
