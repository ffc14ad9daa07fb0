#include "calc/dewpoint_conversion.h"

#include "calc/psychrometer.h"
#include "physics/dewpoint.h"
#include "physics/humidity_measures.h"

namespace calc {

namespace {

// Writes value into a field as the field shows it; what is computed after it uses the number
// shown. (A result that is not a number is kept as it is, and the acceptance refuses it.)
void Show(ShownValue& shown, Field field, double value, bool expertView) {
    shown = ShowInField(field, value, expertView);
}

// The values before the pass writes anything; their texts are the fields' own.
DewPointResult Unconverted(const DewPointTabValues& values) {
    DewPointResult result;
    result.airTemperature.value = values.airTemperature;
    result.dewPoint.value = values.dewPoint;
    result.depression.value = values.depression;
    result.relativeHumidity.value = values.relativeHumidity;
    return result;
}

// The texts of the values that the pass did not write, as their fields show them.
void ShowUnwritten(bool expertView, DewPointResult& result) {
    const auto show = [expertView](ShownValue& shown, Field field) {
        if (!shown.rewritten) {
            shown.text = FieldText(field, shown.value, expertView);
        }
    };
    show(result.airTemperature, Field::AirTemperature);
    show(result.dewPoint, Field::DewPoint);
    show(result.depression, Field::Depression);
    show(result.relativeHumidity, Field::RelativeHumidity);
}

// Fills the other fields from the driving one, each from the values shown before it; the reason
// for a reset when the solver finds no dew point.
std::optional<Reason> Convert(Field driver, bool expertView, DewPointResult& result) {
    const double air = result.airTemperature.value;
    if (driver == Field::RelativeHumidity) {
        const std::optional<float> dewPoint = physics::DewPointFromRelHum(
            static_cast<float>(air), static_cast<float>(result.relativeHumidity.value));
        if (!dewPoint) {
            return Reason::NoSolution; // the reset rewrites all three fields
        }
        Show(result.dewPoint, Field::DewPoint, *dewPoint, expertView);
        Show(result.depression, Field::Depression, air - result.dewPoint.value, expertView);
        return std::nullopt;
    }
    if (driver == Field::Depression) {
        Show(result.dewPoint, Field::DewPoint, air - result.depression.value, expertView);
    } else {
        // The air temperature or the dew point drives: the dew point stays.
        Show(result.depression, Field::Depression, air - result.dewPoint.value, expertView);
    }
    Show(result.relativeHumidity, Field::RelativeHumidity,
         physics::RelHumFromDewPoint(air, result.dewPoint.value), expertView);
    return std::nullopt;
}

// Why the values shown cannot stand, when they cannot.
std::optional<Reason> Refusal(const DewPointResult& result) {
    const double relHum = result.relativeHumidity.value;
    if (!(relHum >= kLowestAcceptedHumidity && relHum < kHighestAcceptedHumidity)) {
        return Reason::HumidityOutsideAccepted;
    }
    if (!(result.dewPoint.value >= kLowestDewPoint)) {
        return Reason::DewPointTooLow;
    }
    return std::nullopt;
}

// Saturation at the air temperature.
void Saturate(bool expertView, DewPointResult& result) {
    Show(result.dewPoint, Field::DewPoint, result.airTemperature.value, expertView);
    Show(result.depression, Field::Depression, 0, expertView);
    Show(result.relativeHumidity, Field::RelativeHumidity, kSaturationPercent, expertView);
}

// The texts of every value, and the measures when a pressure is given (the expert view).
void Complete(std::optional<double> airPressure, DewPointResult& result) {
    ShowUnwritten(airPressure.has_value(), result);
    if (airPressure) {
        result.measures = ComputeMeasures(result.airTemperature.value, result.dewPoint.value,
                                          result.relativeHumidity.value, *airPressure);
    }
}

} // namespace

Reasons DewPointResult::AllReasons() const {
    Reasons reasons;
    if (reset) {
        reasons.Add(*reset);
    }
    if (measures && measures->pressureRaised) {
        reasons.Add(Reason::PressureRaised);
    }
    return reasons;
}

DewPointResult ConvertDewPointTab(const DewPointTabValues& values, std::optional<Field> driver,
                                  bool handOver, bool expertView) {
    DewPointResult result = Unconverted(values);
    if (!handOver && !(values.airTemperature >= values.dewPoint)) {
        result.reset = Reason::DewPointAboveAir;
    } else if (driver) {
        result.reset = Convert(*driver, expertView, result);
    }
    if (!result.reset) {
        result.reset = Refusal(result);
    }
    if (result.reset) {
        const bool dewPointRefused =
            *result.reset == Reason::DewPointAboveAir || *result.reset == Reason::DewPointTooLow;
        result.refusedField = dewPointRefused ? Field::DewPoint : Field::RelativeHumidity;
        result.refused = dewPointRefused ? result.dewPoint : result.relativeHumidity;
        Saturate(expertView, result);
    }
    return result;
}

DewPointResult ConvertDewPoint(double airTemperature, Field driver, double value,
                               std::optional<double> airPressure) {
    // Leaving the air temperature keeps a dew point at or below it, or resets the tab to
    // saturation at it: either way the dew point that the driving field then meets is no higher
    // than the air, and nothing else of the former values reaches the result.
    DewPointTabValues values{airTemperature, airTemperature, 0, kSaturationPercent};
    switch (driver) {
    case Field::DewPoint:
        values.dewPoint = value;
        break;
    case Field::Depression:
        values.depression = value;
        break;
    default:
        values.relativeHumidity = value;
        break;
    }
    DewPointResult result = ConvertDewPointTab(values, driver, false, airPressure.has_value());
    Complete(airPressure, result);
    return result;
}

DewPointResult HandOverToDewPointTab(double dryBulb, std::string_view humidityText,
                                     std::optional<double> airPressure) {
    const bool expertView = airPressure.has_value();
    // Every humidity the humidity tab shows lies in the field's range.
    const double relHum = AcceptedValue(Field::RelativeHumidity, humidityText, expertView)
                              .value_or(kSaturationPercent);
    DewPointResult result = ConvertDewPointTab({dryBulb, dryBulb, 0, relHum},
                                               Field::RelativeHumidity, true, expertView);
    Complete(airPressure, result);
    return result;
}

} // namespace calc
