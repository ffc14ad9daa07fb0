#include "cli/station/psychrometer_rows.h"

#include "calc/dewpoint_conversion.h"
#include "calc/instrument_words.h"
#include "calc/numtext.h"
#include "calc/psychrometer.h"
#include "calc/synop.h"
#include "cli/station/assumptions.h"
#include "cli/station/encoding.h"
#include "cli/station/ice_words.h"
#include "cli/station/measure_cells.h"

#include <algorithm>
#include <utility>

namespace cli {

namespace {

// The wet bulb at or below this reads as possibly iced, degC: a row without ice given is then
// computed with water, which the tool says.
constexpr double kHighestIcedWetBulb = 0.0;

Mark FirstMark(std::initializer_list<Mark> marks) {
    for (Mark mark : marks) {
        if (mark != Mark::None) {
            return mark;
        }
    }
    return Mark::None;
}

} // namespace

PsychrometerRows::PsychrometerRows(const PsychrometerDefaults& defaults, ResultSwitches switches,
                                   calc::ThermometerCertificates certificates)
    : defaults_(defaults), switches_(switches),
      defaultPressure_(ReadCell(defaults.pressure.value_or(std::string(kDefaultPressureText)),
                                calc::Field::Pressure, true, false, "--pressure")),
      defaultVentilation_(defaults.ventilation ? defaults.ventilation->ventilation
                                               : physics::kInstruments[0].ventilation),
      certificates_(std::move(certificates)) {
    defaultPressure_.mark = Mark::None; // the option's spelling says nothing of the table's
    switches_.dryCertificate = certificates_.dryBulb.has_value();
    switches_.wetCertificate = certificates_.wetBulb.has_value();
}

const CommandColumns& PsychrometerRows::Columns() const {
    return kPsychrometerColumns;
}

ResultSwitches PsychrometerRows::Switches() const {
    return switches_;
}

void PsychrometerRows::Use(const ColumnPlan& plan, const Header& header) {
    const auto bind = [&](Input input, std::optional<std::size_t>& column, std::string& label) {
        column = plan.ColumnOf(input);
        label = column ? header.Label(*column) : std::string(InputName(input));
    };
    bind(Input::Dry, dry_, dryLabel_);
    bind(Input::Wet, wet_, wetLabel_);
    bind(Input::Pressure, pressure_, pressureLabel_);
    bind(Input::Ventilation, ventilation_, ventilationLabel_);
    bind(Input::Ice, ice_, iceLabel_);
    cellEncoding_ = header.CellEncoding();
    humidity_ = plan.ResultIndex(InputName(Input::Humidity)).value();
    dewPoint_ = plan.ResultIndex(InputName(Input::DewPoint)).value();
    firstMeasure_ = plan.ResultIndex(calc::kMeasures[0].columnName).value_or(0);
    synop_ = plan.ResultIndex(kSynopColumn);
    const auto corrections = [&plan](const CorrectionColumns& names) {
        const std::optional<std::size_t> correction = plan.ResultIndex(names.correction);
        const std::optional<std::size_t> corrected = plan.ResultIndex(names.corrected);
        return correction && corrected ? std::optional<CorrectionResults>({*correction, *corrected})
                                       : std::nullopt;
    };
    dryCorrections_ = corrections(kDryCorrectionColumns);
    wetCorrections_ = corrections(kWetCorrectionColumns);
    const physics::Instrument& instrument = physics::kInstruments[0];
    const std::string instrumentTaken =
        "for the " + std::string(calc::WordsFor(instrument.ventilation).englishName) +
        " psychrometer (" + std::string(instrument.speedText) + " m/s)";
    const std::string otherInstrument =
        "--ventilation " + std::string(physics::kInstruments[1].speedText) + " for the " +
        std::string(calc::kInstrumentWords[1].englishName) + " one";
    notices_ = {
        AssumptionSentence(
            header, plan,
            {Input::Pressure, "at " + std::string(kDefaultPressureText) + " hPa", "--pressure P"}),
        AssumptionSentence(header, plan, {Input::Ventilation, instrumentTaken, otherInstrument}),
        AssumptionSentence(header, plan,
                           {Input::Ice, "with water on the wet bulb where it reads 0.0 or below",
                            "--ice 1 where the bulb was iced"}),
    };
}

std::string PsychrometerRows::AssumptionNotice(Assumption assumption) const {
    switch (assumption) {
    case Assumption::Pressure:
        return notices_[0];
    case Assumption::Ventilation:
        return notices_[1];
    case Assumption::WaterOnWetBulb:
        break;
    }
    return notices_[2];
}

void PsychrometerRows::Compute(const std::vector<Cell>& cells, RowResult& result) {
    calc::PsychrometerReading reading;
    std::optional<bool> ice;
    if (ReadReadings(cells, reading, result) && ReadChoices(cells, reading, ice, result)) {
        Evaluate(reading, ice.has_value(), result);
    }
    if (!Computed(result.outcome.status)) {
        result.assumptions = 0; // a row without results took nothing
    }
}

bool PsychrometerRows::ReadReadings(const std::vector<Cell>& cells,
                                    calc::PsychrometerReading& reading, RowResult& result) {
    ReadThermometer(cells[*dry_], calc::Field::DryBulb, dryLabel_, certificates_.dryBulb,
                    kDryCorrectionsOption, dryReading_);
    ReadThermometer(cells[*wet_], calc::Field::WetBulb, wetLabel_, certificates_.wetBulb,
                    kWetCorrectionsOption, wetReading_);
    // Without a pressure of its own the row takes the option's, read once for all rows.
    const bool ownPressure = pressure_ && !Blank(cells[*pressure_].text);
    if (ownPressure) {
        ReadCellInto(cells[*pressure_].text, calc::Field::Pressure, cells[*pressure_].commaAllowed,
                     false, pressureLabel_, pressureReading_);
    }
    const Reading& dry = dryReading_.reading;
    const Reading& wet = wetReading_.reading;
    const Reading& pressure = ownPressure ? pressureReading_ : defaultPressure_;
    if (!ownPressure && !defaults_.pressure) {
        result.Assume(Assumption::Pressure);
    }
    result.mark = FirstMark({dry.mark, wet.mark, pressure.mark});
    for (const Reading* cell : {&dry, &wet, &pressure}) {
        if (cell->outcome.status != Status::Ok) {
            result.outcome = cell->outcome;
            return false;
        }
    }
    reading.dryBulb = *dry.value;
    reading.wetBulb = *wet.value;
    reading.pressure = *pressure.value;
    return true;
}

void PsychrometerRows::ReadThermometer(const Cell& cell, calc::Field field,
                                       const std::string& label,
                                       const std::optional<calc::CorrectionTable>& certificate,
                                       std::string_view option, CorrectedCell& read) {
    if (certificate) {
        ReadCorrectedCellInto(cell.text, field, cell.commaAllowed, label, {*certificate, option},
                              read);
        return;
    }
    read.corrected.reset();
    ReadCellInto(cell.text, field, cell.commaAllowed, false, label, read.reading);
}

bool PsychrometerRows::ReadChoices(const std::vector<Cell>& cells,
                                   calc::PsychrometerReading& reading, std::optional<bool>& ice,
                                   RowResult& result) const {
    reading.ventilation = defaultVentilation_;
    const bool ownVentilation = ventilation_ && !Blank(cells[*ventilation_].text);
    if (!ownVentilation && !defaults_.ventilation) {
        result.Assume(Assumption::Ventilation);
    }
    if (ownVentilation) {
        const Cell& cell = cells[*ventilation_];
        const physics::Instrument* given = InstrumentOfCell(cell.text, cell.commaAllowed);
        if (!given) {
            result.outcome = {Status::BadVentilation, BareInput(ventilationLabel_) + " " +
                                                          QuotedInput(Trimmed(cell.text)) +
                                                          " is neither " + SpeedChoices("nor")};
            return false;
        }
        reading.ventilation = given->ventilation;
    }
    ice = defaults_.ice;
    if (ice_ && !Blank(cells[*ice_].text)) {
        const std::string_view iceText = Trimmed(cells[*ice_].text);
        const std::optional<bool> given = IceOfCell(iceText, cellEncoding_);
        if (!given) {
            result.outcome = {Status::BadIce, BareInput(iceLabel_) + " " + QuotedInput(iceText) +
                                                  " is neither " +
                                                  IceWordChoices(iceText, cellEncoding_)};
            return false;
        }
        ice = given;
    }
    reading.iceDeclared = ice.value_or(false);
    return true;
}

void PsychrometerRows::Evaluate(const calc::PsychrometerReading& reading, bool iceGiven,
                                RowResult& result) const {
    const calc::PsychrometerResult computed = calc::EvaluatePsychrometerReading(reading);
    calc::Reasons reasons = computed.reasons;
    if (!iceGiven) {
        // Ice not given is no choice of the observer's that the readings could overrule; where
        // the readings do not decide it, the wet bulb is taken as wet.
        if (!reasons.Has(calc::Reason::IceForced) && reading.wetBulb <= kHighestIcedWetBulb) {
            result.Assume(Assumption::WaterOnWetBulb);
        }
        reasons.Remove(calc::Reason::IceForced);
    }
    if (switches_.measures) {
        EvaluateMeasures(reading, computed, reasons, result);
        return;
    }
    result.outcome = OutcomeOf(reasons, Subcommand::Psychrometer);
    WriteResults(reading, computed, result);
}

void PsychrometerRows::EvaluateMeasures(const calc::PsychrometerReading& reading,
                                        const calc::PsychrometerResult& computed,
                                        calc::Reasons reasons, RowResult& result) const {
    // The dew-point tab in the expert view after the hand-over, at the psychrometer's pressure.
    // (A pressure the psychrometer's field takes is never below a vapour pressure the humidity
    // tab can hand over.)
    const calc::DewPointResult handedOver =
        calc::HandOverToDewPointTab(reading.dryBulb, computed.humidityText, reading.pressure);
    const calc::MeasureResults& measures = *handedOver.measures;
    if (measures.pressureRaised) {
        reasons.Add(calc::Reason::PressureRaised);
    }
    result.outcome = OutcomeOf(reasons, Subcommand::Psychrometer, measures.airPressure);
    if (!WriteResults(reading, computed, result)) {
        return;
    }
    AppendMeasures(measures, reading.dryBulb, firstMeasure_, result);
}

bool PsychrometerRows::WriteResults(const calc::PsychrometerReading& reading,
                                    const calc::PsychrometerResult& computed,
                                    RowResult& result) const {
    if (!Computed(result.outcome.status)) {
        return false;
    }
    for (const auto& [where, read] :
         {std::pair{&dryCorrections_, &dryReading_}, std::pair{&wetCorrections_, &wetReading_}}) {
        if (*where && read->corrected) {
            result.computed[(*where)->correction].assign(
                calc::CorrectionText(read->corrected->correction, '.'));
            result.computed[(*where)->corrected].assign(
                calc::numtext::TenthsText(read->corrected->corrected));
        }
    }
    result.computed[humidity_].assign(Trimmed(computed.humidityText));
    result.computed[dewPoint_].assign(computed.dewPointText);
    // The observer codes the dry-bulb reading as the air temperature; a row without a dew point
    // has no groups to code.
    if (synop_ && computed.dewPoint) {
        result.computed[*synop_] = calc::SynopGroups(reading.dryBulb, computed.dewPoint);
    }
    return true;
}

std::string SingleReadingTable(const std::string& dry, const std::string& wet,
                               const PsychrometerDefaults& defaults, char delimiter) {
    const std::string d(1, delimiter);
    std::string header = "dry" + d + "wet" + d + "pressure" + d + "ventilation";
    // The row shows the pressure and the instrument it was computed with, as they were typed.
    const std::string ventilation = defaults.ventilation
                                        ? defaults.ventilation->typed
                                        : std::string(physics::kInstruments[0].speedText);
    std::string row =
        TableCell(dry, delimiter) + d + TableCell(wet, delimiter) + d +
        TableCell(defaults.pressure.value_or(std::string(kDefaultPressureText)), delimiter) + d +
        TableCell(ventilation, delimiter);
    if (defaults.ice) {
        header += d + "ice";
        row += d + (*defaults.ice ? "1" : "0");
    }
    return header + "\n" + row + "\n";
}

} // namespace cli
