#pragma once

#include "cli/station/command_columns.h"
#include "cli/station/input_binding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The column plan of a run over a station's table: a command's table of columns
// (command_columns.h) applied to the header, the --column choices and --replace. It gives every
// column of the input one role, says which results go where (into columns added at the right,
// into a former run's columns of the tool's own names, into the user's chosen columns) and
// where the status goes, or refuses the run in the words that say why. Every rule of which
// column is what lives here; the rows are then computed and written as the plan says.
namespace cli {

// What a run does with a column of the input.
enum class ColumnUse {
    PassedThrough, // no rule names it: written back as it is
    Read,          // an input the command reads: written back as it is, never written to
    SetAside,      // a former run's result under an input's name: not read, written back
    Filled,        // a former run's column of a result, exactly so named (--replace): the result
                   // is written into it, and the header keeps the tool's name
    Chosen,        // the user's own column for a result (--column OUTPUT=NAME): the result is
                   // written where the cell is empty, or over its value with --replace
};

struct ColumnRole {
    ColumnUse use = ColumnUse::PassedThrough;
    std::size_t result = 0; // Filled and Chosen: the result written into the column
    // The input the column was found for, by --column or by its name: Read, or a quantity of
    // the OneOf group that the command does not convert from.
    std::optional<Input> input;
};

// Which of a command's results that options switch on the run writes.
struct ResultSwitches {
    bool measures = false;       // --measures
    bool synop = false;          // --synop
    bool dryCertificate = false; // --dry-corrections
    bool wetCertificate = false; // --wet-corrections

    // Whether the thermometer of this input (Dry or Wet) has its certificate.
    bool Certified(Input thermometer) const {
        return thermometer == Input::Dry ? dryCertificate : wetCertificate;
    }
};

struct ColumnPlan {
    std::vector<ColumnRole> roles;     // one for each of the header's columns
    std::vector<std::string> results;  // the names of the results written, the status last
    std::vector<std::size_t> appended; // the results written in columns added at the right
    std::vector<std::size_t> chosen;   // the header's Chosen columns, in their results' order
    std::optional<Input> converted;    // the input of the OneOf group converted from

    std::size_t Width() const { return roles.size(); }
    std::size_t StatusIndex() const { return results.size() - 1; }
    // Where a result is among the results written; nothing when this run does not write it.
    std::optional<std::size_t> ResultIndex(std::string_view name) const;
    // The header's column an input is read from.
    std::optional<std::size_t> ColumnOf(Input input) const;
    // The header's column the status is written into (Filled or Chosen), when there is one.
    std::optional<std::size_t> StatusColumn() const;
    // How many of the header's columns, from the first on, are written back as they are.
    std::size_t LeadingPassedThrough() const;
};

// The plan for a command's run over a table with this header, or why there is none.
std::variant<ColumnPlan, Refusal> PlanColumns(const Header& header, const CommandColumns& command,
                                              const std::vector<ColumnChoice>& choices,
                                              bool replace, ResultSwitches switches);

} // namespace cli
