#include "calc/measures.h"

#include "calc/fields.h"
#include "calc/numtext.h"
#include "physics/units.h"
#include "physics/wmoewei.h"

namespace calc {

namespace {

constexpr double kPercent = 100.0;
// Frost points at or below this are the solver's failure, degC.
constexpr float kLowestFrostPoint = -900.0f;

// What a measure shows when it is not computed.
constexpr const char* kNoIcePressure = "XXXX";
constexpr const char* kNoIcePercent = "XXX";
constexpr const char* kNoFrostPoint = "XXXXX";
constexpr const char* kNoRatio = "XXXXXXX";

std::string Measured(double value) {
    return numtext::FormatLabel(value, numtext::kLabelFormatMeasure);
}

std::string Percent(double value) {
    return numtext::FormatLabel(value, numtext::kLabelFormatPercent);
}

void ComputeIceMeasures(double t, double dewPoint, double relHum, MeasureTexts& texts) {
    auto text = [&texts](Measure measure) -> std::string& { return texts[IndexOf(measure)]; };
    if (t > 0) {
        text(Measure::SaturationPressureOverIce) = kNoIcePressure;
        text(Measure::IceSaturation) = kNoIcePercent;
        text(Measure::RelativeHumidityOverIce) = kNoIcePercent;
        text(Measure::FrostPoint) = kNoIcePressure;
        text(Measure::SaturationDeficitOverIce) = kNoIcePressure;
        return;
    }
    const double kelvin = physics::Kelvin(t);
    const double ei = physics::Ei(kelvin);
    text(Measure::SaturationPressureOverIce) = Measured(ei);
    text(Measure::IceSaturation) = Percent(physics::IceSaturation(t));
    text(Measure::RelativeHumidityOverIce) = Percent(physics::RelHumIceFromDewPoint(t, dewPoint));
    const float frostPoint =
        physics::FrostPointFromRelHum(static_cast<float>(t), static_cast<float>(relHum));
    text(Measure::FrostPoint) =
        frostPoint > kLowestFrostPoint ? Measured(frostPoint) : kNoFrostPoint;
    text(Measure::SaturationDeficitOverIce) =
        Measured(ei - physics::Ew(kelvin) * relHum / kPercent);
}

} // namespace

MeasureTexts ComputeMeasures(double t, double dewPoint, double relHum, double& airPressure,
                             bool& pressureRaised) {
    MeasureTexts texts;
    auto text = [&texts](Measure measure) -> std::string& { return texts[IndexOf(measure)]; };

    const double ew = physics::Ew(physics::Kelvin(t));
    const double e = ew * relHum / kPercent;
    text(Measure::SaturationPressureOverWater) = Measured(ew);
    text(Measure::VapourPressure) = Measured(e);
    pressureRaised = e > airPressure;
    if (pressureRaised) {
        // The pressure is what its field shows: one decimal.
        airPressure = numtext::ParseNumber(FieldText(Field::AirPressure, e, true)).value_or(e);
    }
    text(Measure::SaturationDeficitOverWater) = Measured(ew * (1 - relHum / kPercent));

    ComputeIceMeasures(t, dewPoint, relHum, texts);

    text(Measure::AbsoluteHumidity) = Measured(physics::AbsoluteHumidity(t, relHum));
    // The ratios fail (not above 0) when the pressure is too low for the vapour pressure.
    using Ratio = double (*)(double, double, double);
    const struct {
        Measure measure;
        Ratio ratio;
    } ratios[] = {{Measure::SpecificHumidity, physics::SpecificHumidity},
                  {Measure::MixingRatio, physics::MixingRatio},
                  {Measure::MolarMixingRatio, physics::MolarMixingRatio},
                  {Measure::MoleFraction, physics::MoleFraction}};
    for (const auto& ratio : ratios) {
        const double value = ratio.ratio(t, relHum, airPressure);
        text(ratio.measure) = value > 0 ? Measured(value) : kNoRatio;
    }
    return texts;
}

} // namespace calc
