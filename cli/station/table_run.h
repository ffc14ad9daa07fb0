#pragma once

#include "cli/station/cells.h"
#include "cli/station/column_names.h"
#include "cli/station/encoding.h"
#include "cli/station/row_calculation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The run of a command over a station's table: the header found and planned (column_plan.h),
// every row computed and written with the input's delimiter, decimal mark, line ends and byte
// order mark, the flagged rows reported on standard error, and the output put in place only
// when all went well. The input's cells are passed through byte for byte: the tool writes only
// the columns it adds, the columns of its own that a former run added (--replace), and the
// results into the columns the user chose for them (--column OUTPUT=NAME).
namespace cli {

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

// At most this many flagged rows are described on standard error; a count follows.
inline constexpr std::size_t kMostReportedRows = 20;

// Runs the calculation over the table; returns the exit code (common/exit_status.h).
int RunTable(const TableRun& run, RowCalculation& calculation);

} // namespace cli
