#pragma once

#include "calc/reasons.h"
#include "physics/wetbulb.h"

#include <optional>
#include <string>
#include <string_view>

// The humidity tab's rules for one psychrometer reading: when ice may be on the wet bulb, which
// humidities are accepted, the reset to saturation and the texts of the two results. Pure
// functions of the readings, so that the window and the command-line tool give the same answer.
namespace calc {

// The readings carry one decimal; these limits lie halfway between two readings.
// The wet-bulb reading may exceed the dry-bulb reading by at most this much, degC.
inline constexpr double kMaxWetAboveDry = 1.0;
// At or below this reading the thermometer counts as freezing (0.0 and below), degC.
inline constexpr double kFreezing = 0.05;
// Above this dry-bulb reading no ice can be on the wet bulb (6.0 and up), degC.
inline constexpr double kNoIceAbove = 5.95;
// Below this dry-bulb reading the wet bulb is always taken as iced (-10.1 and below), degC.
inline constexpr double kAlwaysIceBelow = -10.05;

// The humidities accepted from the wet-bulb formula: from the lowest inclusive up to the highest
// exclusive, percent. Outside it the reading is reset to saturation.
inline constexpr double kLowestAcceptedHumidity = 0.5;
inline constexpr double kHighestAcceptedHumidity = 100.5;
inline constexpr double kSaturationPercent = 100.0;
// A dew point below this is no result, degC: the dew-point tab resets to saturation.
inline constexpr double kLowestDewPoint = -150.0;

// Whether the wet bulb may be declared iced, and whether it is.
struct IceChoice {
    bool enabled = false; // the observer may choose
    bool checked = false; // ice on the wet bulb
};

// Where ice is decided by the readings: never ice when the wet bulb or the air is too warm,
// always ice in deep frost; otherwise the observer's choice stays and can be changed.
IceChoice IceAvailability(double dry, double wet, IceChoice current);

// The observer ticks (nowChecked) or unticks the ice box. Ice above freezing and water below it
// are allowed with a warning in the zone where both can be; outside it the change is refused.
struct IceClickVerdict {
    bool warning = false; // the alarm sounds
    bool refused = false; // the box goes back to its former state, nothing is computed
};
IceClickVerdict JudgeIceClick(bool nowChecked, double dry, double wet);

// One psychrometer reading, each value as its field accepts it (AcceptedValue).
struct PsychrometerReading {
    double dryBulb = 0;  // degC
    double wetBulb = 0;  // degC
    double pressure = 0; // hPa
    physics::Ventilation ventilation = physics::Ventilation::Aspirated;
    bool iceDeclared = false; // the observer ticked the ice box (the readings may overrule it)
};

// What the humidity tab shows for a reading.
struct PsychrometerResult {
    double relativeHumidity = 0; // percent over water, as computed (or saturation after a reset)
    // The wet-bulb reading used, degC: limited to dry + 1, or the dry-bulb reading after a reset
    // (the field then shows it, in red; otherwise the field keeps what was typed).
    double wetBulb = 0;
    IceChoice ice; // the ice box after the calculation
    // Reason::HumidityOutsideAccepted: the reading was reset to saturation; Reason::NoSolution:
    // no dew point; Reason::IceForced, Reason::IceNotAllowed: the readings decided the ice
    // against the observer's declaration.
    Reasons reasons;
    std::optional<double> dewPoint; // degC, the solver's value behind dewPointText
    std::string humidityText;       // whole percent, three characters (" 59", "100")
    std::string dewPointText;       // degC with one decimal ("11.8"); kNoDewPointText without one
};

// The humidity tab's calculation of one reading: the humidity by the wet-bulb formula of the
// instrument (with ice or water on the wet bulb, as the readings and the declaration decide),
// the reset to saturation of a humidity outside the accepted band, and the dew point of the
// whole percent shown. The dew-point tab's share is HandOverToDewPointTab
// (calc/dewpoint_conversion.h).
PsychrometerResult EvaluatePsychrometerReading(const PsychrometerReading& reading);

// The humidity tab's dew point when the solver finds none. No reading the fields accept comes
// here: the solver is asked for whole percent from 1 up at -20 degC and above, where it always
// converges; only a computed humidity of exactly 0.5 %, which rounds to 0 %, would, and no
// reading gives that (bench/NOTES.md).
inline constexpr std::string_view kNoDewPointText = "-999.0";

} // namespace calc
