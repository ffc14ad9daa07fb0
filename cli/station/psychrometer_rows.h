#pragma once

#include "calc/psychrometer.h"
#include "cli/station/certificate_file.h"
#include "cli/station/encoding.h"
#include "cli/station/row_calculation.h"
#include "physics/instruments.h"

#include <array>
#include <optional>
#include <string>

// The `psychrometer` subcommand: the humidity tab's result for every reading of a table.
namespace cli {

// What a row takes when its table has no column for it: the options' values; nothing where no
// option was given and the program's value is taken (which the tool then says).
struct PsychrometerDefaults {
    std::optional<std::string> pressure;          // hPa, as typed into the pressure field
    std::optional<VentilationChoice> ventilation; // nothing: the aspirated instrument
    std::optional<bool> ice; // ice on the wet bulb; nothing: as the window starts (none)
};

class PsychrometerRows : public RowCalculation {
public:
    // switches: the results beside the humidity and the dew point that the options ask for;
    // certificates: the thermometers' corrections, which the rows' readings take before anything
    // is computed with them (and which switch on their results).
    PsychrometerRows(const PsychrometerDefaults& defaults, ResultSwitches switches,
                     calc::ThermometerCertificates certificates = {});

    const CommandColumns& Columns() const override;
    ResultSwitches Switches() const override;
    void Use(const ColumnPlan& plan, const Header& header) override;
    std::string AssumptionNotice(Assumption assumption) const override;
    void Compute(const std::vector<Cell>& cells, RowResult& result) override;

private:
    // The row's three readings; false, with the outcome, when a field refuses one.
    bool ReadReadings(const std::vector<Cell>& cells, calc::PsychrometerReading& reading,
                      RowResult& result);
    // The row's instrument and declared ice (nothing: not declared); false, with the outcome,
    // for a cell that names neither.
    bool ReadChoices(const std::vector<Cell>& cells, calc::PsychrometerReading& reading,
                     std::optional<bool>& ice, RowResult& result) const;
    // The humidity tab's calculation of the reading (and with --measures the dew-point tab's
    // measures after the hand-over) into the row's computed cells.
    void Evaluate(const calc::PsychrometerReading& reading, bool iceGiven, RowResult& result) const;
    // The same with the measures of the dew-point tab after the hand-over (--measures).
    void EvaluateMeasures(const calc::PsychrometerReading& reading,
                          const calc::PsychrometerResult& computed, calc::Reasons reasons,
                          RowResult& result) const;
    // A thermometer's cell, corrected where its certificate is given.
    static void ReadThermometer(const Cell& cell, calc::Field field, const std::string& label,
                                const std::optional<calc::CorrectionTable>& certificate,
                                std::string_view option, CorrectedCell& read);
    // The corrections, the humidity and the dew point (and with --synop their groups) into the
    // row's cells when its outcome has them; whether it had.
    bool WriteResults(const calc::PsychrometerReading& reading,
                      const calc::PsychrometerResult& computed, RowResult& result) const;

    PsychrometerDefaults defaults_;
    ResultSwitches switches_;
    Reading defaultPressure_;
    // The current row's cells as read; kept from row to row only so that their texts keep their
    // storage: every row reads its own, and nothing of a row's calculation reaches the next.
    CorrectedCell dryReading_, wetReading_;
    Reading pressureReading_;
    physics::Ventilation defaultVentilation_;
    calc::ThermometerCertificates certificates_;
    std::optional<std::size_t> dry_, wet_, pressure_, ventilation_, ice_;
    // How the ice column's words are read.
    Encoding cellEncoding_ = Encoding::Detected;
    // The columns' names as the header has them, for the reasons.
    std::string dryLabel_, wetLabel_, pressureLabel_, ventilationLabel_, iceLabel_;
    // What is said of the values taken that the table did not give: pressure, ventilation, ice.
    std::array<std::string, 3> notices_;
    // Where the results go among the plan's: the humidity, the dew point, the first measure, the
    // synoptic groups (nothing without --synop), and each certified thermometer's correction and
    // corrected temperature.
    std::size_t humidity_ = 0, dewPoint_ = 0, firstMeasure_ = 0;
    std::optional<std::size_t> synop_;
    struct CorrectionResults {
        std::size_t correction = 0, corrected = 0;
    };
    std::optional<CorrectionResults> dryCorrections_, wetCorrections_;
};

// The single reading of `--dry` and `--wet` as a one-row table in memory (CSV text).
std::string SingleReadingTable(const std::string& dry, const std::string& wet,
                               const PsychrometerDefaults& defaults, char delimiter);

} // namespace cli
