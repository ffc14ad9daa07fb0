#pragma once

#include "cli/station/column_names.h"
#include "cli/station/command_columns.h"
#include "cli/table/reader.h"

#include <vector>

// Which of a table's first rows is its header, as a command judges their names.
namespace cli {

// How well a row would serve as the command's header: whether it names every input the
// command cannot do without (by --column or by their usual names), and how many of its names
// are the command's inputs'.
cli::table::HeaderFit FitOf(const Header& header, const CommandColumns& command,
                            const std::vector<ColumnChoice>& choices);

} // namespace cli
