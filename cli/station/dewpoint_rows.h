#pragma once

#include "calc/dewpoint_conversion.h"
#include "cli/station/row_calculation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The `dewpoint` subcommand: the dew-point tab's conversion for every row of a table, driven by
// the one column of dew point, depression or humidity that the table has.
namespace cli {

class DewPointRows : public RowCalculation {
public:
    // pressure: the air pressure (hPa) of rows whose table has no pressure column, as --pressure
    // gives it; nothing: the program's. switches: the results beside the conversion's that the
    // options ask for.
    DewPointRows(const std::optional<std::string>& pressure, ResultSwitches switches);

    const CommandColumns& Columns() const override;
    ResultSwitches Switches() const override;
    void Use(const ColumnPlan& plan, const Header& header) override;
    std::string AssumptionNotice(Assumption assumption) const override;
    void Compute(const std::vector<Cell>& cells, RowResult& result) override;

private:
    // The row's cells as the dew-point tab reads them; false, with the outcome, when a field
    // refuses one.
    bool ReadReadings(const std::vector<Cell>& cells, double& air, double& value,
                      std::optional<double>& pressure, RowResult& result) const;

    std::string pressure_;
    bool pressureGiven_;
    ResultSwitches switches_;
    std::string pressureNotice_;
    std::optional<std::size_t> airColumn_, driverColumn_, pressureColumn_;
    // The columns' names as the header has them, for the reasons.
    std::string airLabel_, driverLabel_, pressureLabel_;
    calc::Field driver_ = calc::Field::RelativeHumidity;
    // Where the results go among the plan's: each quantity's (nothing for the one converted
    // from), the air and the converted one as shown, the first measure, the synoptic groups
    // (nothing without --synop).
    std::array<std::optional<std::size_t>, 3> quantityResults_;
    std::size_t airShown_ = 0, convertedShown_ = 0, firstMeasure_ = 0;
    std::optional<std::size_t> synop_;
};

// The single reading of `--air` with one of `--dew-point`, `--depression`, `--humidity` as a
// one-row table in memory (CSV text).
std::string SingleDewPointTable(const std::string& air, calc::Field driver,
                                const std::string& value, const std::string& pressure,
                                char delimiter);

} // namespace cli
