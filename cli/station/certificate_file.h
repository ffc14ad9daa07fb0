#pragma once

#include "calc/corrected_entry.h"
#include "calc/thermometer_corrections.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A thermometer's correction file as the psychrometer command reads it (--dry-corrections FILE,
// --wet-corrections FILE): whole, before the table, with the calculator's one parser
// (calc/thermometer_corrections.h).
namespace cli {

// The options that name the two thermometers' correction files.
inline constexpr std::string_view kDryCorrectionsOption = "--dry-corrections";
inline constexpr std::string_view kWetCorrectionsOption = "--wet-corrections";

// A certificate is a few dozen lines; a file larger than this is none, bytes.
inline constexpr std::size_t kMostCertificateBytes = 1024 * 1024;

// The file's table, or the message that refuses it, which names the option and the file:
// "--dry-corrections dry.csv: line 5: the interval 10.2 to 15.0 leaves a gap ...", "cannot open
// --dry-corrections dry.csv: No such file or directory".
std::variant<calc::CorrectionTable, std::string> ReadCertificate(const std::string& option,
                                                                 const std::string& path);

} // namespace cli
