#pragma once

#include "cli/station/column_names.h"
#include "cli/station/command_columns.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The first half of the column plan (column_plan.h): which column of a header each input of a
// command is, found by --column or by its usual names, which columns --column chose for
// results, and which columns are a former run's results set aside.
namespace cli {

// Why a run is refused, in the words the user reads on standard error.
struct Refusal {
    std::string message;
};

struct InputBinding {
    std::vector<std::pair<Input, std::size_t>> found;         // in the order they were bound
    std::vector<std::pair<std::string, std::size_t>> outputs; // chosen for results, in order
    std::vector<bool> setAside;                               // per column
    std::vector<Input> oneOf;                                 // the command's OneOf group
    std::optional<Input> converted; // the input of the OneOf group converted from

    std::optional<std::size_t> Found(Input input) const;
    // The column --column chose for a result.
    std::optional<std::size_t> OutputColumn(std::string_view output) const;
    // Whether the command reads the column: a found input, but for a quantity of the OneOf
    // group other than the one converted from.
    bool Reads(std::size_t column) const;
};

// The inputs of a command bound to the header's columns, or why they cannot be.
std::variant<InputBinding, Refusal> BindInputs(const Header& header, const CommandColumns& command,
                                               const std::vector<ColumnChoice>& choices);

} // namespace cli
