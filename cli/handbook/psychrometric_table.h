#pragma once

#include "cli/station/cells.h"
#include "physics/wetbulb.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The `table` subcommand: the printed psychrometric table of one pressure and one instrument.
// For every dry-bulb reading of a range, every wet-bulb reading from the dry-bulb reading (with
// ice: from the highest reading the calculator accepts without a reset, which may lie above the
// dry-bulb reading) down to the driest air the window still shows (1 %), with the window's
// humidity and dew point and the vapour pressure of the expert view. Standard library only: the CSV
// needs no Qt; the PDF handbook (pdf/) draws the same rows.
namespace cli {

// Dry-bulb readings in tenths of a degree Celsius, both ends included. Whole tenths, so that the
// loops count without adding up floating-point steps.
struct DryRange {
    int fromTenths = 0;
    int toTenths = 0;
};

// Reads "FROM:TO": two readings with at most one decimal ("-10", "12.5", "12,5"), each within
// the dry-bulb field's range, FROM not above TO; or one reading alone, a range of one. Nothing
// when the text is not such a range.
std::optional<DryRange> ParseDryRange(std::string_view text);

// What --dry of the table command takes, for the usage error: "expected FROM:TO or one reading,
// dry-bulb readings from -20.0 to 49.9 degC ...", the range the dry-bulb field's.
std::string DryRangeRule();

// A reading written from its tenths as the fields write it: "-10.5", "0.0", "7.0".
std::string TenthsText(int tenths);

struct TableSettings {
    DryRange dry;
    std::string pressure = "1000"; // hPa, as typed into the pressure field
    physics::Ventilation ventilation = physics::Ventilation::Aspirated;
    // The decimal mark of the printed handbook: the comma, as printed Russian tables have it.
    Mark handbookMark = Mark::Comma;
};

// One pair of readings of the table, with what the window shows for it.
struct TableReading {
    int dryTenths = 0;
    int wetTenths = 0;
    bool ice = false;           // the wet bulb is covered with ice
    std::string humidity;       // percent, whole, as the humidity tab shows it ("59")
    std::string dewPoint;       // degC, one decimal, as the humidity tab shows it ("11.8")
    std::string vapourPressure; // hPa, one decimal: the expert view's number ("13.7")
};

// The readings in the order of the printed table: dry bulb rising; within one dry-bulb reading
// the wet bulb with water first, then with ice, each falling.
struct PsychrometricTable {
    TableSettings settings;
    double pressure = 0;      // hPa, as the pressure field took the text
    std::string pressureText; // as the pressure field shows it ("1000.0")
    std::vector<TableReading> readings;
    std::string failure; // why the table could not be computed; empty when it was
};

PsychrometricTable ComputeTable(const TableSettings& settings);

// The CSV's columns.
inline constexpr const char* kTableColumns[] = {"dry",      "wet",      "ice", "vapour_pressure",
                                                "humidity", "dew_point"};

// Writes the table as delimited text (LF; the decimal mark given, a cell that holds the
// delimiter quoted: a decimal comma in a comma-separated table) to a path or "-"; a file is
// replaced only when all of it was written. Returns the exit code.
int WriteTableCsv(const PsychrometricTable& table, const std::string& output, Mark mark,
                  char delimiter);

// Writes bytes made elsewhere (the PDF) to a path, replaced only when all went well. Returns the
// exit code.
int WriteWholeFile(std::string_view bytes, const std::string& output);

} // namespace cli
