#include "calc/measures.h"

#include "calc/fields.h"
#include "calc/numtext.h"
#include "physics/dewpoint.h"
#include "physics/humidity_measures.h"
#include "physics/saturation.h"
#include "physics/units.h"

namespace calc {

namespace {

constexpr double kPercent = 100.0;
// What a measure shows when it is not computed.
constexpr const char* kNoIcePressure = "XXXX";
constexpr const char* kNoIcePercent = "XXX";
constexpr const char* kNoFrostPoint = "XXXXX";
constexpr const char* kNoRatio = "XXXXXXX";

// Writes a measure's number as its label shows it and keeps the number.
class Results {
public:
    explicit Results(MeasureResults& results) : results_(results) {}

    void Measured(Measure measure, double value) {
        Set(measure, value, numtext::kLabelFormatMeasure);
    }
    void Percent(Measure measure, double value) {
        Set(measure, value, numtext::kLabelFormatPercent);
    }
    // Not computed: a row of "X", no number.
    void None(Measure measure, const char* crosses) {
        results_.texts[IndexOf(measure)] = crosses;
        results_.values[IndexOf(measure)].reset();
    }

private:
    void Set(Measure measure, double value, const numtext::LabelFormat& format) {
        results_.texts[IndexOf(measure)] = numtext::FormatLabel(value, format);
        results_.values[IndexOf(measure)] = value;
    }

    MeasureResults& results_;
};

void ComputeIceMeasures(double t, double dewPoint, double relHum, Results& results) {
    if (t > 0) {
        results.None(Measure::SaturationPressureOverIce, kNoIcePressure);
        results.None(Measure::IceSaturation, kNoIcePercent);
        results.None(Measure::RelativeHumidityOverIce, kNoIcePercent);
        results.None(Measure::FrostPoint, kNoIcePressure);
        results.None(Measure::SaturationDeficitOverIce, kNoIcePressure);
        return;
    }
    const double kelvin = physics::Kelvin(t);
    const double ei = physics::Ei(kelvin);
    results.Measured(Measure::SaturationPressureOverIce, ei);
    results.Percent(Measure::IceSaturation, physics::IceSaturation(t));
    results.Percent(Measure::RelativeHumidityOverIce, physics::RelHumIceFromDewPoint(t, dewPoint));
    if (const std::optional<float> frostPoint =
            physics::FrostPointFromRelHum(static_cast<float>(t), static_cast<float>(relHum))) {
        results.Measured(Measure::FrostPoint, *frostPoint);
    } else {
        results.None(Measure::FrostPoint, kNoFrostPoint);
    }
    results.Measured(Measure::SaturationDeficitOverIce,
                     ei - physics::Ew(kelvin) * relHum / kPercent);
}

} // namespace

MeasureResults ComputeMeasures(double t, double dewPoint, double relHum, double airPressure) {
    MeasureResults computed;
    Results results(computed);

    const double ew = physics::Ew(physics::Kelvin(t));
    const double e = ew * relHum / kPercent;
    results.Measured(Measure::SaturationPressureOverWater, ew);
    results.Measured(Measure::VapourPressure, e);
    computed.pressureRaised = e > airPressure;
    if (computed.pressureRaised) {
        // The pressure is what its field shows: one decimal.
        airPressure = ShowInField(Field::AirPressure, e, true).value;
    }
    computed.airPressure = airPressure;
    results.Measured(Measure::SaturationDeficitOverWater, ew * (1 - relHum / kPercent));

    ComputeIceMeasures(t, dewPoint, relHum, results);

    results.Measured(Measure::AbsoluteHumidity, physics::AbsoluteHumidity(t, relHum));
    // The ratios fail when the pressure is too low for the vapour pressure.
    using Ratio = std::optional<double> (*)(double, double, double) noexcept;
    const struct {
        Measure measure;
        Ratio ratio;
    } ratios[] = {{Measure::SpecificHumidity, physics::SpecificHumidity},
                  {Measure::MixingRatio, physics::MixingRatio},
                  {Measure::MolarMixingRatio, physics::MolarMixingRatio},
                  {Measure::MoleFraction, physics::MoleFraction}};
    for (const auto& ratio : ratios) {
        if (const std::optional<double> value = ratio.ratio(t, relHum, airPressure)) {
            results.Measured(ratio.measure, *value);
        } else {
            results.None(ratio.measure, kNoRatio);
        }
    }
    return computed;
}

} // namespace calc
