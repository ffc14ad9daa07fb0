#pragma once

#include "cli/cells.h"
#include "cli/columns.h"
#include "cli/encoding.h"
#include "cli/row_status.h"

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

// What a row of the output holds besides the cells passed through.
struct RowResult {
    RowOutcome outcome;
    Mark mark = Mark::None; // the decimal mark the row's readings used
    // One text for each computed column, "." as the point; empty where not computed.
    std::vector<std::string> appended;

    void Clear() {
        outcome = {};
        mark = Mark::None;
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
    // Finds the columns it reads in the header; the message for a column missing or in doubt.
    virtual std::optional<std::string> Bind(Header& header) = 0;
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
