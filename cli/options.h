#pragma once

#include "calc/fields.h"
#include "cli/station/cells.h"
#include "cli/station/column_names.h"
#include "cli/station/encoding.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The command line of tumanika-calc.
namespace cli {

enum class Command { Psychrometer, DewPoint, Table };

struct Options {
    Command command = Command::Psychrometer;
    std::string input = "-";  // FILE, or "-" for standard input
    std::string output = "-"; // -o FILE
    std::optional<char> delimiter;
    std::optional<Mark> mark;
    bool measures = false;
    bool synop = false;                // --synop: the synoptic groups of each row
    std::vector<ColumnChoice> columns; // --column, --columns
    bool replace = false;
    Encoding encoding = Encoding::Detected;

    // psychrometer
    std::optional<std::string> dry, wet;
    std::optional<std::string> pressure;          // also dewpoint and table
    std::optional<VentilationChoice> ventilation; // also table; nothing: the program's
    std::optional<bool> ice;
    // --dry-corrections, --wet-corrections: the thermometers' correction files
    std::optional<std::string> dryCorrections, wetCorrections;

    // dewpoint
    std::optional<std::string> air;
    std::optional<std::pair<calc::Field, std::string>> driver;

    // table
    std::string dryRange = "-10:40";
    std::string format = "csv"; // from --format, or from -o's extension
};

// What the command line asks for: a run, or an answer already given (help, version, a usage
// error) with its exit code.
struct Finished {
    int exitCode;
};
using Parsed = std::variant<Options, Finished>;

// Reads the arguments (argv[1] on); prints help, the version or a usage error itself.
Parsed ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
