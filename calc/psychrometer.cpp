#include "calc/psychrometer.h"

#include "calc/numtext.h"
#include "physics/dewpoint.h"

#include <cmath>

namespace calc {

namespace {

// The humidity text of saturation: the dew point of saturated air is the air temperature.
constexpr std::string_view kSaturatedText = "100";

double Humidity(double dry, double wet, double pressure, physics::Ventilation ventilation,
                bool ice) {
    return ice ? physics::WetBulbRelHumIce(dry, wet, pressure, ventilation)
               : physics::WetBulbRelHum(dry, wet, pressure, ventilation);
}

} // namespace

IceChoice IceAvailability(double dry, double wet, IceChoice current) {
    if (wet > kFreezing || dry > kNoIceAbove) {
        return {false, false};
    }
    if (dry < kAlwaysIceBelow) {
        return {false, true};
    }
    return {true, current.checked};
}

IceClickVerdict JudgeIceClick(bool nowChecked, double dry, double wet) {
    IceClickVerdict verdict;
    if (nowChecked) {
        // Ice above freezing: a warning, and refused where the box cannot be ticked at all.
        if (dry > kFreezing) {
            verdict.warning = true;
            verdict.refused = wet > kFreezing || dry > kNoIceAbove;
        }
    } else if (dry < kFreezing) {
        // Water below freezing: a warning, and refused where the bulb is always iced.
        verdict.warning = true;
        verdict.refused = dry < kAlwaysIceBelow;
    }
    return verdict;
}

PsychrometerResult EvaluatePsychrometerReading(const PsychrometerReading& reading) {
    const double dry = reading.dryBulb;
    const double wet = reading.wetBulb;
    const double pressure = reading.pressure;
    const physics::Ventilation ventilation = reading.ventilation;
    const IceChoice ice{true, reading.iceDeclared};
    PsychrometerResult result;
    // The wet bulb cannot be much warmer than the air; a larger reading is taken as the limit.
    result.wetBulb = wet > dry + kMaxWetAboveDry ? dry + kMaxWetAboveDry : wet;
    result.ice = IceAvailability(dry, result.wetBulb, ice);
    if (result.ice.checked != ice.checked) {
        result.reasons.Add(ice.checked ? Reason::IceNotAllowed : Reason::IceForced);
    }
    double relHum = Humidity(dry, result.wetBulb, pressure, ventilation, result.ice.checked);
    if (!(relHum >= kLowestAcceptedHumidity && relHum < kHighestAcceptedHumidity)) {
        result.reasons.Add(Reason::HumidityOutsideAccepted);
        // The readings cannot be: the wet bulb is taken as saturated, at the dry-bulb reading.
        result.wetBulb = dry;
        if (!(relHum > kSaturationPercent) || dry >= 0) {
            relHum = kSaturationPercent; // too dry, not a number, or supersaturated above 0 degC
        } else {
            // Below freezing the saturated wet bulb is iced.
            result.ice.checked = true;
            relHum = physics::WetBulbRelHumIce(dry, dry, pressure, ventilation);
        }
        result.ice = IceAvailability(dry, result.wetBulb, result.ice);
    }
    result.relativeHumidity = relHum;
    result.humidityText = numtext::HumidityText(relHum);
    if (result.humidityText == kSaturatedText) {
        // Saturated air: its dew point is the air temperature itself.
        result.dewPoint = dry;
    } else {
        // The dew point belongs to the whole percent shown; halves go to the even neighbour.
        const float wholePercent = static_cast<float>(std::nearbyint(relHum));
        result.dewPoint = physics::DewPointFromRelHum(static_cast<float>(dry), wholePercent);
    }
    if (result.dewPoint) {
        result.dewPointText = numtext::DewPointText(*result.dewPoint);
    } else {
        result.reasons.Add(Reason::NoSolution);
        result.dewPointText = kNoDewPointText;
    }
    return result;
}

} // namespace calc
