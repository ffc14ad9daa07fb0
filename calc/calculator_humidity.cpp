#include "calc/calculator.h"

namespace calc {

void Calculator::RunHumidity() {
    ReadField(Field::DryBulb);
    ReadField(Field::WetBulb);
    ReadField(Field::Pressure);
    const double dry = ValueOf(Field::DryBulb);

    const PsychrometerResult result = EvaluatePsychrometerReading(
        {dry, ValueOf(Field::WetBulb), ValueOf(Field::Pressure), ventilation_, iceBox_.checked});
    NoteIceDecision(result.reasons);
    if (result.reasons.Has(Reason::HumidityOutsideAccepted)) {
        // The wet-bulb reading becomes the dry-bulb reading, shown in red.
        Alarm();
        std::string read = TextOf(Field::WetBulb, ValueOf(Field::WetBulb));
        // The dry-bulb temperature put in its place is no reading of the wet-bulb thermometer.
        corrections_[IndexOf(Field::WetBulb)].reset();
        ShowValue(Field::WetBulb, result.wetBulb, Ink::Red);
        Note({Reason::HumidityOutsideAccepted, Field::WetBulb, true, std::move(read),
              FieldOf(Field::WetBulb).text});
    } else {
        // Only the value is limited to dry + 1; the field keeps what was typed.
        values_[IndexOf(Field::WetBulb)] = result.wetBulb;
        SetInk(Field::WetBulb, ReadingInk(Field::WetBulb, Ink::Black));
    }
    ApplyIceChoice(result.ice);
    humidityText_ = result.humidityText;
    dewPointText_ = result.dewPointText;

    HandOver(result.humidityText);

    humidityCaptionInk_ = dry < kAlwaysIceBelow ? Ink::Teal : Ink::WindowText;
    UpdateIceLook();
}

void Calculator::NoteIceDecision(Reasons reasons) {
    // The readings decided the ice box against the observer's choice; no dew point is no alarm.
    for (Reason reason : {Reason::IceForced, Reason::IceNotAllowed, Reason::NoSolution}) {
        if (reasons.Has(reason)) {
            Note({reason, std::nullopt, false, FieldOf(Field::DryBulb).text,
                  FieldOf(Field::WetBulb).text});
        }
    }
}

void Calculator::HandOver(const std::string& humidityText) {
    // The dew-point tab takes over the air temperature and the humidity, the humidity driving.
    values_[IndexOf(Field::AirTemperature)] = ValueOf(Field::DryBulb);
    SetFieldText(Field::AirTemperature, FieldOf(Field::DryBulb).text);
    SetFieldText(Field::RelativeHumidity, humidityText);
    EndPreviousValueBack(Field::AirTemperature);
    EndPreviousValueBack(Field::RelativeHumidity);
    fields_[IndexOf(Field::RelativeHumidity)].modified = true;
    fromHumidityTab_ = true;
    RunDewPoint();
    fromHumidityTab_ = false;
}

void Calculator::ApplyIceChoice(IceChoice choice) {
    iceBox_.enabled = choice.enabled;
    iceBox_.checked = choice.checked;
}

void Calculator::UpdateIceLook() {
    if (!iceBox_.enabled) {
        return;
    }
    iceBox_.bold = iceBox_.checked;
    iceBox_.ink = ValueOf(Field::DryBulb) <= kFreezing ? Ink::Blue : Ink::Teal;
}

} // namespace calc
