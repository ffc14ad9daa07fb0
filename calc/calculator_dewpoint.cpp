#include "calc/calculator.h"
#include "physics/dewpoint.h"
#include "physics/humidity_measures.h"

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
    // A dew point above the air temperature is refused. Not while the humidity tab hands over:
    // the air temperature has just been replaced, the dew point shown still belongs to the
    // former one, and the pass derives the dew point anew from the humidity handed over.
    std::optional<Reason> reset;
    if (!fromHumidityTab_ && !(ValueOf(Field::AirTemperature) >= ValueOf(Field::DewPoint))) {
        reset = Reason::DewPointAboveAir;
    } else if (const std::optional<Field> driver = DrivingField()) {
        reset = ConvertFrom(*driver);
    } else if (!FieldOf(Field::AirPressure).modified) {
        return; // nothing changed, nothing to do
    }
    if (!reset) {
        reset = Refusal();
    }
    if (reset) {
        ResetToSaturation(*reset);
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

std::optional<Reason> Calculator::ConvertFrom(Field driver) {
    // Every value goes through ShowValue, so a value is the rounded one shown, and what is
    // computed after it uses that.
    const double air = ValueOf(Field::AirTemperature);
    if (driver == Field::RelativeHumidity) {
        const std::optional<float> dewPoint = physics::DewPointFromRelHum(
            static_cast<float>(air), static_cast<float>(ValueOf(driver)));
        if (!dewPoint) {
            return Reason::NoSolution; // the reset rewrites all three fields
        }
        ShowValue(Field::DewPoint, *dewPoint, Ink::Blue);
        ShowValue(Field::Depression, air - ValueOf(Field::DewPoint), Ink::Blue);
    } else {
        if (driver == Field::Depression) {
            ShowValue(Field::DewPoint, air - ValueOf(Field::Depression), Ink::Blue);
        } else {
            ShowValue(Field::Depression, air - ValueOf(Field::DewPoint), Ink::Blue);
        }
        ShowValue(Field::RelativeHumidity,
                  physics::RelHumFromDewPoint(air, ValueOf(Field::DewPoint)), Ink::Blue);
    }
    // The air temperature keeps its own look; another field that drives is marked navy.
    if (driver != Field::AirTemperature) {
        fields_[IndexOf(driver)].ink = Ink::Navy;
    }
    return std::nullopt;
}

std::optional<Reason> Calculator::Refusal() const {
    const double relHum = ValueOf(Field::RelativeHumidity);
    if (!(relHum >= kLowestAcceptedHumidity && relHum < kHighestAcceptedHumidity)) {
        return Reason::HumidityOutsideAccepted;
    }
    if (!(ValueOf(Field::DewPoint) >= kLowestDewPoint)) {
        return Reason::DewPointTooLow;
    }
    return std::nullopt;
}

void Calculator::ResetToSaturation(Reason reason) {
    // What could not stand: the dew point, or the humidity it gives.
    const bool dewPointRefused =
        reason == Reason::DewPointAboveAir || reason == Reason::DewPointTooLow;
    std::string given = FieldOf(dewPointRefused ? Field::DewPoint : Field::RelativeHumidity).text;
    const Field concerned = leaving_.value_or(DrivingField().value_or(Field::RelativeHumidity));
    // Saturation at the air temperature.
    ShowValue(Field::DewPoint, ValueOf(Field::AirTemperature), Ink::Blue);
    ShowValue(Field::Depression, 0, Ink::Blue);
    ShowValue(Field::RelativeHumidity, kSaturationPercent, Ink::Blue);
    // The humidity tab's own calculation has judged its readings already.
    if (!fromHumidityTab_) {
        Alarm();
        Note({reason, concerned, true, std::move(given), {}});
    }
}

void Calculator::UpdateMeasures() {
    bool pressureRaised = false;
    double airPressure = ValueOf(Field::AirPressure);
    measures_ = ComputeMeasures(ValueOf(Field::AirTemperature), ValueOf(Field::DewPoint),
                                ValueOf(Field::RelativeHumidity), airPressure, pressureRaised);
    if (pressureRaised) {
        std::string former = FieldOf(Field::AirPressure).text;
        ShowValue(Field::AirPressure, airPressure, Ink::Red);
        Note({Reason::PressureRaised, Field::AirPressure, false, std::move(former),
              FieldOf(Field::AirPressure).text});
    } else {
        fields_[IndexOf(Field::AirPressure)].ink = Ink::Blue;
    }
}

} // namespace calc
