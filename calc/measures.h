#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The thirteen humidity measures of the expert view, in their order on the screen from top to
// bottom (which is also the order in which they are copied), and their computation from the
// dew-point tab's values.
namespace calc {

enum class Measure {
    VapourPressure,              // e, hPa
    SaturationPressureOverWater, // ew, hPa
    SaturationDeficitOverWater,  // ew - e, hPa
    AbsoluteHumidity,            // g/m3
    SpecificHumidity,            // per mille
    MoleFraction,                // per mille
    MixingRatio,                 // per mille
    MolarMixingRatio,            // per mille
    SaturationPressureOverIce,   // ei, hPa
    SaturationDeficitOverIce,    // ei - e, hPa
    IceSaturation,               // humidity of air saturated over ice, percent
    FrostPoint,                  // degC
    RelativeHumidityOverIce,     // percent
};
inline constexpr std::size_t kMeasureCount = 13;

struct MeasureInfo {
    Measure measure;
    // The measure's name in tables written by the command-line tool (English snake_case).
    const char* columnName;
};

// Every measure once, in screen order.
inline constexpr std::array<MeasureInfo, kMeasureCount> kMeasures = {{
    {Measure::VapourPressure, "vapour_pressure"},
    {Measure::SaturationPressureOverWater, "saturation_vapour_pressure_water"},
    {Measure::SaturationDeficitOverWater, "saturation_deficit_water"},
    {Measure::AbsoluteHumidity, "absolute_humidity"},
    {Measure::SpecificHumidity, "specific_humidity"},
    {Measure::MoleFraction, "mole_fraction"},
    {Measure::MixingRatio, "mixing_ratio"},
    {Measure::MolarMixingRatio, "molar_mixing_ratio"},
    {Measure::SaturationPressureOverIce, "saturation_vapour_pressure_ice"},
    {Measure::SaturationDeficitOverIce, "saturation_deficit_ice"},
    {Measure::IceSaturation, "ice_saturation_humidity"},
    {Measure::FrostPoint, "frost_point"},
    {Measure::RelativeHumidityOverIce, "relative_humidity_ice"},
}};

constexpr std::size_t IndexOf(Measure measure) {
    return static_cast<std::size_t>(measure);
}

// The texts of the thirteen measures, indexed by IndexOf(Measure).
using MeasureTexts = std::array<std::string, kMeasureCount>;

// The measures as shown and the numbers behind them, both indexed by IndexOf(Measure); a measure
// that cannot be computed has its row of "X" and no number.
struct MeasureResults {
    MeasureTexts texts;
    std::array<std::optional<double>, kMeasureCount> values;
    // The pressure the ratios were computed with, hPa: the one given, or the vapour pressure
    // (rounded to the tenth its field shows) when that was higher.
    double airPressure = 0;
    bool pressureRaised = false; // the pressure given was below the vapour pressure
};

// The thirteen measures of air at airTemperature (degC) with the dew point (degC) and relative
// humidity (percent) that the dew-point tab shows, at airPressure (hPa). Numbers are written as
// the labels show them ("%-6.4g", the ice humidities "%-.3g"); a measure that cannot be computed
// is a row of "X": the ice measures above 0 degC, a frost point the solver does not find, a ratio
// for which the pressure is too low.
//
// The air cannot hold more vapour than its pressure: when the vapour pressure exceeds
// airPressure, the pressure is raised to it, rounded as its field shows it (one decimal), and the
// ratios use that (MeasureResults::airPressure, pressureRaised).
MeasureResults ComputeMeasures(double airTemperature, double dewPoint, double relativeHumidity,
                               double airPressure);

} // namespace calc
