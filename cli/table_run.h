#pragma once

#include "cli/cells.h"
#include "cli/columns.h"
#include "cli/encoding.h"
#include "cli/row_status.h"
#include "cli/table/reader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The run of a subcommand over a table: the header read and matched, every row computed and
// written with the input's delimiter, decimal mark, line ends and byte order mark, the flagged
// rows reported on standard error, and the output put in place only when all went well. The
// input's cells are passed through byte for byte: the tool writes only the columns it adds (or,
// with --replace, the columns of its own that a former run added).
namespace tool {

// A value that a row was computed with although the table did not give it (and no option
// did): said once on standard error, at the first row that takes it.
enum class Assumption : unsigned {
    Pressure = 1U << 0U,       // the program's pressure
    Ventilation = 1U << 1U,    // the program's instrument
    WaterOnWetBulb = 1U << 2U, // no ice with a wet bulb at or below 0 degC
};

// What a row of the output holds besides the cells passed through.
struct RowResult {
    RowOutcome outcome;
    Mark mark = Mark::None; // the decimal mark the row's readings used
    // One text for each computed column, "." as the point; empty where not computed.
    std::vector<std::string> appended;
    unsigned assumptions = 0; // the Assumption values the row took

    void Assume(Assumption assumption) { assumptions |= static_cast<unsigned>(assumption); }
    void Clear() {
        outcome = {};
        mark = Mark::None;
        assumptions = 0;
        for (std::string& text : appended) {
            text.clear();
        }
    }
};

// A cell of a row as a calculation reads it.
struct Cell {
    std::string_view text; // unquoted
    bool commaAllowed;     // a decimal comma is unambiguous here: not a comma-separated table's
                           // unquoted cell
};

// What a subcommand computes for each row.
class RowCalculation {
public:
    virtual ~RowCalculation() = default;
    // How well a row would serve as the header: whether it names every input the calculation
    // cannot do without, and how many of its names are the calculation's.
    virtual table::HeaderFit Fit(const Header& header) const = 0;
    // Finds the columns it reads in the header; the message for a column missing or in doubt.
    virtual std::optional<std::string> Bind(Header& header) = 0;
    // The header's columns it reads, once bound: never written to.
    virtual std::vector<std::size_t> ReadColumns() const = 0;
    // The sentence for standard error about a value taken that the table did not give.
    virtual std::string AssumptionNotice(Assumption assumption) const = 0;
    // The names of the columns it appends, in order (the status comes last by itself).
    virtual std::vector<std::string> AppendedColumns() const = 0;
    // Computes the row whose cells (one per header column) are given.
    virtual void Compute(const std::vector<Cell>& cells, RowResult& result) = 0;
};

struct TableRun {
    std::string input = "-";  // a path, or "-" for standard input
    std::string output = "-"; // a path, or "-" for standard output
    std::optional<char> delimiter;
    std::optional<Mark> mark;               // the output's decimal mark, when not the input's
    std::optional<std::string> inlineTable; // a table given whole (a single reading) instead
    std::vector<ColumnChoice> columns;      // --column
    bool replace = false;                   // recompute the columns a former run added
    Encoding encoding = Encoding::Detected;
};

// Exit codes: every row ok, some rows flagged, a usage or input/output error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFlagged = 1;
inline constexpr int kExitError = 2;

// At most this many flagged rows are described on standard error; a count follows.
inline constexpr std::size_t kMostReportedRows = 20;

// The program's name before its messages on standard error.
inline constexpr std::string_view kProgramName = "tumanika-calc";

// Runs the calculation over the table; returns the exit code.
int RunTable(const TableRun& run, RowCalculation& calculation);

// Writes "tumanika-calc: message" on standard error.
void ReportError(std::string_view message);

} // namespace tool
