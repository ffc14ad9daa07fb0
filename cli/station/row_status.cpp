#include "cli/station/row_status.h"

#include "calc/fields.h"
#include "calc/psychrometer.h"

#include <array>
#include <charconv>
#include <cmath>

namespace cli {

namespace {

// The reasons a row's reading can have, weightiest first: what the calculator refused comes
// before what it decided in the observer's place, and a row shows only the first.
// (A cell's own refusal, not a number or out of range, is told with the cell: cells.h.)
constexpr std::array kReasonsByWeight = {
    calc::Reason::IceNotAllowed,
    calc::Reason::DewPointAboveAir,
    calc::Reason::HumidityOutsideAccepted,
    calc::Reason::DewPointTooLow,
    calc::Reason::NoSolution,
    calc::Reason::IceForced,
    calc::Reason::PressureRaised,
};

// A limit as the sentences write it: the shortest digits that read back as it ("0.5", "-150").
std::string Shortest(double number) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    return std::string(digits.data(), written.ptr);
}

// The readings carry a field's decimals, and the calculator's limits lie halfway between two of
// them (calc/psychrometer.h): the reading on either side of a limit, as the field writes it
// ("0.0", "6.0"), is half a step away.
double HalfStep(calc::Field field) {
    constexpr double kDecimalBase = 10.0;
    return std::pow(kDecimalBase, -calc::FormatOf(field, false).decimals) / 2;
}
std::string ReadingBelow(calc::Field field, double limit) {
    return calc::FieldText(field, limit - HalfStep(field), false);
}
std::string ReadingAbove(calc::Field field, double limit) {
    return calc::FieldText(field, limit + HalfStep(field), false);
}

std::string AcceptedHumidities() {
    return Shortest(calc::kLowestAcceptedHumidity) + " to " +
           Shortest(calc::kHighestAcceptedHumidity) + " %";
}

std::string Sentence(calc::Reason reason, Subcommand subcommand,
                     std::optional<double> measuresPressure) {
    const bool psychrometer = subcommand == Subcommand::Psychrometer;
    switch (reason) {
    case calc::Reason::IceNotAllowed:
        return "ice on the wet bulb needs the wet bulb at " +
               ReadingBelow(calc::Field::WetBulb, calc::kFreezing) +
               " or below and the dry bulb below " +
               ReadingAbove(calc::Field::DryBulb, calc::kNoIceAbove);
    case calc::Reason::IceForced:
        return "below " + ReadingAbove(calc::Field::DryBulb, calc::kAlwaysIceBelow) +
               " the window takes the wet bulb as iced";
    case calc::Reason::DewPointAboveAir:
        return "the dew point lies above the air temperature";
    case calc::Reason::HumidityOutsideAccepted:
    case calc::Reason::DewPointTooLow:
        return psychrometer ? "the readings give a humidity outside " + AcceptedHumidities()
                            : "the conversion gives a humidity outside " + AcceptedHumidities() +
                                  " or a dew point below " + Shortest(calc::kLowestDewPoint);
    case calc::Reason::NoSolution:
        return psychrometer ? "no dew point found for these readings"
                            : "no dew point found for this humidity";
    case calc::Reason::PressureRaised:
        // The pressure as its field in the expert view shows it.
        return "the pressure is below the vapour pressure; the measures use " +
               (measuresPressure
                    ? calc::FieldText(calc::Field::AirPressure, *measuresPressure, true)
                    : std::string("the raised pressure")) +
               " hPa";
    default:
        return "the calculator refuses the reading";
    }
}

} // namespace

Status StatusOf(calc::Reason reason) {
    switch (reason) {
    case calc::Reason::NotANumber:
        return Status::NotANumber;
    case calc::Reason::OutOfRange:
    case calc::Reason::CorrectedOutOfRange:
        return Status::OutOfRange;
    case calc::Reason::NoCorrection:
        return Status::NoCorrection;
    case calc::Reason::IceNotAllowed:
        return Status::IceNotAllowed;
    case calc::Reason::IceForced:
        return Status::IceForcedOn;
    case calc::Reason::HumidityOutsideAccepted:
    case calc::Reason::DewPointTooLow:
        return Status::SaturationReset;
    case calc::Reason::DewPointAboveAir:
        return Status::DewPointAboveAir;
    case calc::Reason::NoSolution:
        return Status::NoSolution;
    case calc::Reason::PressureRaised:
        return Status::PressureRaised;
    case calc::Reason::KeyRefused:
    case calc::Reason::TypingLimit:
    case calc::Reason::IceChoiceWarned:
    case calc::Reason::IceChoiceRefused:
        break; // typing and clicking: no reading of a table has them
    }
    return Status::Ok;
}

RowOutcome OutcomeOf(calc::Reasons reasons, Subcommand subcommand,
                     std::optional<double> measuresPressure) {
    if (reasons.Empty()) {
        return {}; // the everyday row: nothing to weigh
    }
    for (const calc::Reason reason : kReasonsByWeight) {
        if (reasons.Has(reason)) {
            return {StatusOf(reason), Sentence(reason, subcommand, measuresPressure)};
        }
    }
    return {};
}

std::string_view StatusWord(Status status) {
    switch (status) {
    case Status::Ok:
        return "ok";
    case Status::MissingValue:
        return "missing_value";
    case Status::NotANumber:
        return "not_a_number";
    case Status::OutOfRange:
        return "out_of_range";
    case Status::NoCorrection:
        return "no_correction";
    case Status::BadVentilation:
        return "bad_ventilation";
    case Status::BadIce:
        return "bad_ice";
    case Status::IceNotAllowed:
        return "ice_not_allowed";
    case Status::IceForcedOn:
        return "ice_forced_on";
    case Status::SaturationReset:
        return "saturation_reset";
    case Status::DewPointAboveAir:
        return "dew_point_above_air";
    case Status::NoSolution:
        return "no_solution";
    case Status::PressureRaised:
        return "pressure_raised";
    case Status::WrongFieldCount:
        return "wrong_field_count";
    case Status::CellKept:
        return "cell_kept";
    case Status::MeasureMissing:
        return "measure_missing";
    }
    return "unknown";
}

bool Computed(Status status) {
    // A reset to saturation is the window's own answer, which it shows (100 %, the dew point at
    // the air temperature); a refusal shows nothing.
    return status == Status::Ok || status == Status::IceForcedOn ||
           status == Status::PressureRaised || status == Status::CellKept ||
           status == Status::SaturationReset || status == Status::DewPointAboveAir ||
           status == Status::MeasureMissing;
}

} // namespace cli
