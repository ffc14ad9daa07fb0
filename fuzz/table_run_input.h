#pragma once

#include "cli/table/reader.h"
#include "fuzz/table_run_in_process.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The input of fuzz_table_run: the first bytes choose the command line, the rest is the table;
// and the tables read back as the tool reads them, for the checks.
namespace fuzz::table_run {

// The bytes before the table that choose the command line.
constexpr std::size_t kChoiceBytes = 4;
// What --column can name, the inputs and the outputs, in the order the choice bytes count them
// (the last one is neither).
constexpr std::array<std::string_view, 16> kColumnInputs = {"dry",
                                                            "wet",
                                                            "pressure",
                                                            "ventilation",
                                                            "ice",
                                                            "air",
                                                            "dew_point",
                                                            "depression",
                                                            "humidity",
                                                            "status",
                                                            "air_shown",
                                                            "dew_point_shown",
                                                            "vapour_pressure",
                                                            "synop",
                                                            "mixing_ratio",
                                                            "frost"};
constexpr std::array<std::string_view, 3> kPressures = {"850", "1013,2", "300.5"};
// A column choice whose name is no header's.
constexpr std::size_t kNoSuchColumn = 15;
constexpr std::string_view kNoSuchName = "no such column";

struct Row {
    std::uint64_t line = 0;
    cli::table::LineEnd end = cli::table::LineEnd::None;
    std::vector<std::string> raw, values;
    std::vector<bool> quoted;
};

struct Table {
    std::vector<Row> rows; // the header first
    std::string preamble;
    cli::table::Dialect dialect;
    std::optional<cli::table::ReadError> failure;
};

// A header test as the tool's reader is given one.
using HeaderTest = std::function<cli::table::HeaderFit(std::span<const cli::table::Field>)>;

Table ReadTable(std::string_view bytes, std::optional<char> delimiter, HeaderTest fit = nullptr);

struct Choice {
    bool dewPoint, measures, replace, toFile, synop;
    std::optional<std::string> delimiter, encoding, mark, pressure, ventilation, ice;
    std::vector<std::pair<std::size_t, std::size_t>> columns; // input, header column
};

// The command line that the first kChoiceBytes choose.
Choice ChoiceOf(const std::uint8_t* bytes);
std::vector<std::string> CommandLineOf(const Choice& choice, std::string_view table,
                                       const std::string& outputPath);

// A blank line, or a row whose cells are all empty.
bool Untouched(const Row& row);
// The row's cells for a report.
std::string Cells(const Row& row);
// The command line, the table and what the run gave, for a report.
std::string Context(const std::vector<std::string>& arguments, std::string_view table,
                    const Run& run);

} // namespace fuzz::table_run
