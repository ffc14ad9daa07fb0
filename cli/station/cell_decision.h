#pragma once

#include "cli/station/column_plan.h"

#include <optional>
#include <string_view>

// The one rule for what a row's cell becomes in the output, from its column's role: the input's
// own bytes or the result, and whether a value of the user's own is kept over a result that
// differs from it, which flags the row cell_kept. The row's check and the writer both follow it.
namespace cli {

// A cell of the input as the reader gave it.
struct InputCell {
    std::string_view raw;   // the bytes exactly as in the input, quotes included
    std::string_view value; // the text, quotes removed
};

// Where the output's cell comes from.
enum class CellSource { Input, Result };

struct CellDecision {
    CellSource source = CellSource::Input;
    // A value of the user's own in a column chosen for a result is kept where the result differs
    // from it: the row is flagged cell_kept, unless it is flagged for something else already.
    bool keptOverResult = false;
};

// Whether a cell of the input holds nothing: blanks, or an empty quoted text.
bool EmptyCell(std::string_view raw);

// The cell of a column with this role in one row. cell: the row's cell, nothing where the row is
// too short to have one. result: the text of the result written into the column ("." as the
// point; the status word), empty where the row has none. The user's own value in a column chosen
// for a result is kept unless --replace, and with --replace where the row has no result to write
// over it.
CellDecision DecideCell(const ColumnRole& role, const std::optional<InputCell>& cell,
                        std::string_view result, bool replace);

} // namespace cli
