#include "calc/calculator.h"
#include "calc/dewpoint_conversion.h"

namespace calc {

namespace {

// The fields that can drive a conversion, in the order in which they are asked.
constexpr Field kDrivers[] = {Field::AirTemperature, Field::DewPoint, Field::Depression,
                              Field::RelativeHumidity};

} // namespace

void Calculator::RunDewPoint() {
    for (Field field : {Field::AirTemperature, Field::DewPoint, Field::Depression,
                        Field::RelativeHumidity, Field::AirPressure}) {
        ReadField(field);
    }
    const std::optional<Field> driver = DrivingField();
    if (!driver && !FieldOf(Field::AirPressure).modified) {
        return; // nothing changed, nothing to do
    }
    DewPointResult result =
        ConvertDewPointTab({ValueOf(Field::AirTemperature), ValueOf(Field::DewPoint),
                            ValueOf(Field::Depression), ValueOf(Field::RelativeHumidity)},
                           driver, fromHumidityTab_, expertView_);
    // What could not stand, as it stood before the reset rewrites it: the dew point, or the
    // humidity it gives.
    std::string given;
    if (result.reset) {
        given = result.refused.rewritten ? std::move(result.refused.text)
                                         : FieldOf(result.refusedField).text;
    }
    ShowConverted(Field::DewPoint, result.dewPoint);
    ShowConverted(Field::Depression, result.depression);
    ShowConverted(Field::RelativeHumidity, result.relativeHumidity);
    if (result.reset) {
        // The humidity tab's own calculation has judged its readings already.
        if (!fromHumidityTab_) {
            Alarm();
            const Field concerned = leaving_.value_or(driver.value_or(Field::RelativeHumidity));
            Note({*result.reset, concerned, true, std::move(given), {}});
        }
    } else if (driver && *driver != Field::AirTemperature) {
        // The air temperature keeps its own look; another field that drives is marked navy.
        SetInk(*driver, Ink::Navy);
    }
    if (expertView_) {
        UpdateMeasures();
    }
}

std::optional<Field> Calculator::DrivingField() const {
    for (Field field : kDrivers) {
        if (FieldOf(field).modified) {
            return field;
        }
    }
    return std::nullopt;
}

void Calculator::ShowConverted(Field field, ShownValue& shown) {
    if (!shown.rewritten) {
        return;
    }
    values_[IndexOf(field)] = shown.value;
    FieldState& state = fields_[IndexOf(field)];
    state.text.swap(shown.text);
    state.modified = false; // a text written by the calculator is no change of the user's
    EndPreviousValueBack(field);
    state.ink = Ink::Blue;
}

void Calculator::UpdateMeasures() {
    measures_ = ComputeMeasures(ValueOf(Field::AirTemperature), ValueOf(Field::DewPoint),
                                ValueOf(Field::RelativeHumidity), ValueOf(Field::AirPressure));
    if (measures_.pressureRaised) {
        std::string former = FieldOf(Field::AirPressure).text;
        ShowValue(Field::AirPressure, measures_.airPressure, Ink::Red);
        Note({Reason::PressureRaised, Field::AirPressure, false, std::move(former),
              FieldOf(Field::AirPressure).text});
    } else {
        SetInk(Field::AirPressure, Ink::Blue);
    }
}

} // namespace calc
