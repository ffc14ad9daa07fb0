#pragma once

#include "cli/station/cells.h"
#include "cli/station/row_status.h"

#include <string>
#include <vector>

// What a row of a station's table gives: its status, the texts of its results, and the values
// it took that the table did not give.
namespace cli {

// A value that a row was computed with although the table did not give it (and no option
// did): said once on standard error, at the first row that takes it.
enum class Assumption : unsigned {
    Pressure = 1U << 0U,       // the program's pressure
    Ventilation = 1U << 1U,    // the program's instrument
    WaterOnWetBulb = 1U << 2U, // no ice with a wet bulb at or below 0 degC
};

struct RowResult {
    RowOutcome outcome;
    Mark mark = Mark::None; // the decimal mark the row's readings used
    // One text for each result but the status (ColumnPlan::results), "." as the point; empty
    // where not computed.
    std::vector<std::string> computed;
    // For each result, whether its column chosen by the user (ColumnUse::Chosen) keeps its own
    // value in this row (DecideCell); empty when the plan chooses no column.
    std::vector<bool> ownValueKept;
    unsigned assumptions = 0; // the Assumption values the row took

    void Assume(Assumption assumption) { assumptions |= static_cast<unsigned>(assumption); }
    void Clear() {
        outcome = {};
        mark = Mark::None;
        assumptions = 0;
        for (std::string& text : computed) {
            text.clear();
        }
    }
};

} // namespace cli
