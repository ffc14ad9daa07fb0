#pragma once

#include "cli/station/column_names.h"
#include "cli/station/column_plan.h"

#include <string>
#include <string_view>

// What the tool says when a row takes a value that its table did not give (the program's
// pressure, its instrument, water on the wet bulb): once, naming the value taken and the option
// or column that would give another, and a column of the header that looks like it.
namespace cli {

struct AssumedValue {
    Input input;
    std::string_view taken;  // how the rows are computed: "at 1000 hPa"
    std::string_view option; // what gives the value instead: "--pressure P"
};

// The sentence for rows without the input's value: the header has no column for it, or the
// column has empty cells.
std::string AssumptionSentence(const Header& header, const ColumnPlan& plan,
                               const AssumedValue& value);

} // namespace cli
