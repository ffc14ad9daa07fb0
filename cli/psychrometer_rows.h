#pragma once

#include "calc/calculator.h"
#include "cli/table_run.h"

#include <array>
#include <optional>
#include <string>

// The `psychrometer` subcommand: the humidity tab's result for every reading of a table.
namespace tool {

// What a row takes when its table has no column for it: the options' values; nothing where no
// option was given and the program's value is taken (which the tool then says).
struct PsychrometerDefaults {
    std::optional<std::string> pressure;          // hPa, as typed into the pressure field
    std::optional<VentilationChoice> ventilation; // nothing: the aspirated instrument
    std::optional<bool> ice; // ice on the wet bulb; nothing: as the window starts (none)
};

class PsychrometerRows : public RowCalculation {
public:
    PsychrometerRows(const PsychrometerDefaults& defaults, bool measures);

    table::HeaderFit Fit(const Header& header) const override;
    std::optional<std::string> Bind(Header& header) override;
    std::vector<std::size_t> ReadColumns() const override;
    std::string AssumptionNotice(Assumption assumption) const override;
    std::vector<std::string> AppendedColumns() const override;
    void Compute(const std::vector<Cell>& cells, RowResult& result) override;

private:
    PsychrometerDefaults defaults_;
    bool measures_;
    Reading defaultPressure_;
    // The current row's readings.
    Reading dryReading_, wetReading_, pressureReading_;
    physics::Ventilation defaultVentilation_;
    std::optional<std::size_t> dry_, wet_, pressure_, ventilation_, ice_;
    // The columns' names as the header has them, for the reasons.
    std::string dryLabel_, wetLabel_, pressureLabel_, ventilationLabel_, iceLabel_;
    // What is said of the values taken that the table did not give: pressure, ventilation, ice.
    std::array<std::string, 3> notices_;
    // The window's calculator in the expert view, for the measures after the hand-over.
    calc::Calculator expertWindow_;
};

// The single reading of `--dry` and `--wet` as a one-row table in memory (CSV text).
std::string SingleReadingTable(const std::string& dry, const std::string& wet,
                               const PsychrometerDefaults& defaults, char delimiter);

} // namespace tool
