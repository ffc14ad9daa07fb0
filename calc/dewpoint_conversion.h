#pragma once

#include "calc/fields.h"
#include "calc/measures.h"
#include "calc/reasons.h"

#include <optional>
#include <string>
#include <string_view>

// The dew-point tab's conversion among air temperature, dew point, depression and relative
// humidity, and the humidity tab's hand-over to it: pure functions of the values, so that the
// window's model and the command-line tool give the same answer. A value comes back as its field
// shows it (ShownValue): the number rounded to the field's format, which the rest of the
// conversion goes on with, and the text, without the format's leading spaces.
namespace calc {

// The four quantities of the dew-point tab as their fields hold them: degC, degC, degC (a
// difference), percent.
struct DewPointTabValues {
    double airTemperature = 0;
    double dewPoint = 0;
    double depression = 0;
    double relativeHumidity = 0;
};

// What the dew-point tab shows after a conversion.
struct DewPointResult {
    ShownValue airTemperature; // never rewritten: the air temperature is only ever typed
    ShownValue dewPoint;
    ShownValue depression;
    ShownValue relativeHumidity;
    // Why the tab was reset to saturation (dew point the air temperature, depression 0,
    // humidity 100 %), when it was: Reason::DewPointAboveAir, Reason::HumidityOutsideAccepted,
    // Reason::DewPointTooLow or Reason::NoSolution.
    std::optional<Reason> reset;
    // With a reset, what could not stand as it stood before it: the dew point (above the air,
    // too low) or the humidity (typed, or computed by the pass), in `refusedField`. Its text is
    // there only where the pass wrote the value; a typed value's text is its field's.
    Field refusedField = Field::RelativeHumidity;
    ShownValue refused;
    // The expert view's measures, when asked for (ConvertDewPoint with a pressure).
    std::optional<MeasureResults> measures;

    // The reset's reason and Reason::PressureRaised, as a row of a table reports them.
    Reasons AllReasons() const;
};

// One pass of the dew-point tab over values already read from its fields. `driver` is the field
// the user changed, which drives the others: the air temperature (the dew point stays), the dew
// point, the depression or the relative humidity; nothing when only the pressure changed (no
// conversion; the values are only judged). A dew point above the air temperature is refused
// before any conversion, except while the humidity tab hands over (`handOver`): the air
// temperature has just been replaced there, and the humidity handed over drives. Values that
// cannot stand (a humidity outside 0.5 to 100.5 %, a dew point below -150 degC, no dew point for
// the humidity) reset the tab to saturation. `expertView` gives the humidity its decimal.
// Only the values the pass wrote come with their texts: the fields of the others keep theirs.
DewPointResult ConvertDewPointTab(const DewPointTabValues& values, std::optional<Field> driver,
                                  bool handOver, bool expertView);

// A reading converted as the user enters it on the dew-point tab: the air temperature (degC)
// typed and left, then `driver` (Field::DewPoint, Field::Depression or
// Field::RelativeHumidity) typed with `value` (degC, degC or percent) and left. Both values as
// their fields accept them (AcceptedValue). The result does not depend on anything typed before.
// With an air pressure (hPa) the conversion is the expert view's (the humidity with one decimal)
// and the thirteen measures are computed with that pressure; without, the simple view's.
DewPointResult ConvertDewPoint(double airTemperature, Field driver, double value,
                               std::optional<double> airPressure);

// What the dew-point tab shows after the humidity tab has computed a reading: the dry-bulb
// reading (degC, as its field holds it) becomes the air temperature, and the humidity text of
// the humidity tab (" 59", PsychrometerResult::humidityText), read as the humidity field reads a
// text in the view, drives. A reset here is the dew-point tab's own and sounds no alarm.
// With an air pressure (hPa) the view is the expert one and the measures are computed with it.
DewPointResult HandOverToDewPointTab(double dryBulb, std::string_view humidityText,
                                     std::optional<double> airPressure);

} // namespace calc
