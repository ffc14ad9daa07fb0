#pragma once

#include "calc/reasons.h"

#include <optional>
#include <string>
#include <string_view>

// What became of one row of a table: computed as the window computes it, or not, and why. The
// names are the `status` column's words; the manual page lists them.
namespace cli {

enum class Status {
    Ok,
    MissingValue,     // a reading the calculation needs is empty
    NotANumber,       // a reading is not a number
    OutOfRange,       // a reading lies outside what its field in the window accepts (with a
                      // certificate: the corrected temperature does)
    NoCorrection,     // a reading lies outside every interval of its thermometer's certificate
    BadVentilation,   // the ventilation is neither 2 nor 0.8 m/s
    BadIce,           // the ice is neither 0 nor 1
    IceNotAllowed,    // ice on the wet bulb where the window does not allow it
    IceForcedOn,      // no ice given, but in deep frost the window takes the wet bulb as iced
    SaturationReset,  // the window refuses the humidity and resets to saturation
    DewPointAboveAir, // a dew point above the air temperature: the window resets
    NoSolution,       // the dew-point solver finds no dew point
    PressureRaised,   // the air pressure is below the vapour pressure: the window raises it
    WrongFieldCount,  // the row has more or fewer cells than the header
    CellKept,         // a column chosen for a result holds a value of its own, which is kept
    MeasureMissing,   // with --measures: a measure has no value (its cell is empty)
};

// The word in the `status` column.
std::string_view StatusWord(Status status);

// Whether the row's computed cells are filled: the window shows a value for it (possibly one it
// decided or corrected itself, which the status then says).
bool Computed(Status status);

// A row's status with the sentence that goes to standard error ("dry -25 is outside -20 to
// 49.9").
struct RowOutcome {
    Status status = Status::Ok;
    std::string reason;
};

// The status of a reason the calculator gives.
Status StatusOf(calc::Reason reason);

// The subcommand whose words a sentence uses.
enum class Subcommand { Psychrometer, DewPoint };

// What becomes of a row from what the calculator reported for its reading: the weightiest of the
// reasons (a refusal before a value the calculator put in place), with its sentence; Ok without
// any. measuresPressure is the pressure the measures were computed with (hPa,
// calc::MeasureResults::airPressure), named when Reason::PressureRaised is among the reasons.
RowOutcome OutcomeOf(calc::Reasons reasons, Subcommand subcommand,
                     std::optional<double> measuresPressure = std::nullopt);

} // namespace cli
