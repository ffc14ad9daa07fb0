#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces of a correction file's rows (calc/thermometer_corrections.h says the format): the
// cells of a line, the header and the numbers in tenths. Every text is UTF-8.
namespace calc::correction_rows {

// The delimiter that the file's first row (not a comment) sets: ";" if it has one, else ",".
char DelimiterOf(std::string_view row);

// The cells of a row, each without the spaces around it; a cell in double quotes may hold the
// delimiter, and "" in it is one quote. Nothing when a quote is not closed.
std::optional<std::vector<std::string>> SplitCells(std::string_view row, char delimiter);

// Whether the three cells are the header: "от", "до", "поправка" or "from", "to",
// "correction", in any case (either language in each cell).
bool IsHeader(const std::vector<std::string>& cells);

// What a cell holds: a number in tenths; no number; a number with a digit that is not zero
// below the tenths; a number too large to hold.
enum class TenthsCell { Number, NotANumber, BelowTenths, Huge };

// Reads a number of degrees into tenths, exactly: an optional sign ("+", "-", or the minus sign
// U+2212), digits with at most one decimal point or comma, at least one digit; "15", "15.0",
// "15,00", ".5" and "-0.1" are numbers, "15.05" is not in tenths, "1e1", "0x10" and "15 °C" are no
// numbers. `tenths` is set for a Number only.
TenthsCell ReadTenths(std::string_view cell, long long& tenths);

} // namespace calc::correction_rows
