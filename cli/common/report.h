#pragma once

#include <string_view>

// What the tool says on standard error: one line for each message, after the program's name.
namespace cli {

// The program's name before its messages on standard error.
inline constexpr std::string_view kProgramName = "tumanika-calc";

// Writes "tumanika-calc: message" on standard error.
void ReportError(std::string_view message);

} // namespace cli
