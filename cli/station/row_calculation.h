#pragma once

#include "cli/station/column_names.h"
#include "cli/station/column_plan.h"
#include "cli/station/row_result.h"

#include <string>
#include <string_view>
#include <vector>

// What a command computes for each row of a station's table, from the columns its plan gives.
namespace cli {

// A cell of a row as a calculation reads it.
struct Cell {
    std::string_view text; // unquoted
    bool commaAllowed;     // a decimal comma is unambiguous here: not a comma-separated table's
                           // unquoted cell
};

class RowCalculation {
public:
    virtual ~RowCalculation() = default;
    // The command's table of columns: what it reads and what it writes.
    virtual const CommandColumns& Columns() const = 0;
    // The results its options switch on.
    virtual ResultSwitches Switches() const = 0;
    // Takes the columns it reads and the places of its results from the plan; the header names
    // the columns in its messages.
    virtual void Use(const ColumnPlan& plan, const Header& header) = 0;
    // The sentence for standard error about a value taken that the table did not give.
    virtual std::string AssumptionNotice(Assumption assumption) const = 0;
    // Computes the row whose cells (one per header column) are given into result.computed.
    virtual void Compute(const std::vector<Cell>& cells, RowResult& result) = 0;
};

} // namespace cli
