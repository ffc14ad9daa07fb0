#pragma once

#include "cli/station/column_names.h"

#include <span>
#include <string>
#include <string_view>

// What each command does with the columns of a station's table, one constant table a command:
// the inputs it reads and how much it needs each, the results it writes in their order, and how
// it tells the results of a former run over the same table. The column plan (column_plan.h)
// applies a command's table to a header; a new column rule is a row here and at most a branch
// there.
namespace cli {

// How much a command needs an input.
enum class Need {
    Required, // the header must have its column
    OneOf,    // the header must have the column of one input of the group, the one the command
              // converts from: exactly one found by its name, or the first chosen with --column
    Optional, // read where the header has it; without it the rows take an option's value
};

struct InputRole {
    Input input;
    Need need;
};

// When a command writes a result.
enum class Written {
    Always,
    UnlessConverted, // unless its quantity (of the OneOf group) is the one converted from
    WhenConverted,   // only when its quantity is the one converted from
    WithSynop,       // with --synop: the synoptic groups of the air temperature and the dew point
    WithMeasures,    // with --measures: the thirteen measures of the expert view, in their order
    WithCertificate, // with the certificate of its thermometer (quantity: Dry or Wet), given by
                     // --dry-corrections or --wet-corrections
};

struct ResultRole {
    std::string_view name; // as the tool writes it; for WithMeasures the measures' own names
    Written when = Written::Always;
    // UnlessConverted and WhenConverted: the OneOf input concerned; WithCertificate: the
    // thermometer whose certificate corrects its readings.
    Input quantity = Input::Dry;
};

// How a table that a former run of the command wrote is told from a sheet's own columns.
enum class FormerResults {
    None, // no result of the command bears the name of one of its inputs
    // The result written only for the quantity converted from (WhenConverted) tells which one
    // it was, where the header has it or --column chooses a column for it: a column named
    // exactly as one of the other quantities of the group is then that run's result, never found
    // as an input by its name (--column may still choose it).
    ToldByConvertedResult,
};

struct CommandColumns {
    std::string_view command;            // as the command line names it, for the messages
    std::span<const InputRole> inputs;   // in the order they are bound and messages list them
    std::span<const ResultRole> results; // in the order they are written; the status comes last
    FormerResults formerResults = FormerResults::None;
};

// The results of a thermometer that has its certificate: the correction as the certificate writes
// it, and the temperature it gives, which the humidity is computed from.
struct CorrectionColumns {
    std::string_view correction;
    std::string_view corrected;
};
inline constexpr CorrectionColumns kDryCorrectionColumns = {"dry_correction", "dry_corrected"};
inline constexpr CorrectionColumns kWetCorrectionColumns = {"wet_correction", "wet_corrected"};

// The column of every row's status, after the results.
inline constexpr std::string_view kStatusColumn = "status";
// The column of the synoptic groups "1snTTT 2snTdTdTd" (--synop).
inline constexpr std::string_view kSynopColumn = "synop";

// psychrometer: dry and wet, optionally the pressure, the ventilation and the ice; writes the
// corrections of the thermometers that have a certificate and the temperatures they give, then
// the humidity and the dew point (and with --synop their groups).
extern const CommandColumns kPsychrometerColumns;
// dewpoint: the air and one of the dew point, the depression and the humidity, optionally the
// pressure; writes the other two, the two readings as the window shows them (and with --synop
// the groups of the air temperature and the dew point).
extern const CommandColumns kDewPointColumns;

// Whether some command writes a column of this name: a result, or the status.
bool IsOutputName(std::string_view name);

// The result that shows a reading the user gave as the window shows it: "air_shown".
std::string ShownName(Input input);

} // namespace cli
