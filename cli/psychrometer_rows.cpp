#include "cli/psychrometer_rows.h"

#include "calc/instrument_words.h"
#include "calc/numtext.h"
#include "calc/psychrometer.h"
#include "cli/assumptions.h"
#include "cli/encoding.h"

#include <algorithm>

namespace tool {

namespace {

// The humidity and the dew point come before the measures.
constexpr std::size_t kComputedColumns = 2;

// The readings the psychrometer takes from a table, and those it cannot do without.
constexpr std::initializer_list<Input> kPsychrometerInputs = {
    Input::Dry, Input::Wet, Input::Pressure, Input::Ventilation, Input::Ice};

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

PsychrometerRows::PsychrometerRows(const PsychrometerDefaults& defaults, bool measures)
    : defaults_(defaults), measures_(measures),
      defaultPressure_(ReadCell(defaults.pressure.value_or(std::string(kDefaultPressureText)),
                                calc::Field::Pressure, true, false, "--pressure")),
      defaultVentilation_(defaults.ventilation ? defaults.ventilation->ventilation
                                               : physics::kInstruments[0].ventilation) {
    defaultPressure_.mark = Mark::None; // the option's spelling says nothing of the table's
    if (measures_) {
        expertWindow_.Start({true, false, physics::Ventilation::Aspirated});
    }
}

table::HeaderFit PsychrometerRows::Fit(const Header& header) const {
    return {header.Names(Input::Dry) && header.Names(Input::Wet),
            header.Recognised(kPsychrometerInputs)};
}

std::optional<std::string> PsychrometerRows::Bind(Header& header) {
    if (std::optional<std::string> problem = header.Bind("psychrometer", kPsychrometerInputs)) {
        return problem;
    }
    for (const Input required : {Input::Dry, Input::Wet}) {
        if (!header.Found(required)) {
            return header.Missing({required});
        }
    }
    const auto bind = [&header](Input input, std::optional<std::size_t>& column,
                                std::string& label) {
        column = header.Found(input);
        label = column ? header.Label(*column) : std::string(InputName(input));
    };
    bind(Input::Dry, dry_, dryLabel_);
    bind(Input::Wet, wet_, wetLabel_);
    bind(Input::Pressure, pressure_, pressureLabel_);
    bind(Input::Ventilation, ventilation_, ventilationLabel_);
    bind(Input::Ice, ice_, iceLabel_);
    const physics::Instrument& instrument = physics::kInstruments[0];
    const std::string pressureTaken = "at " + std::string(kDefaultPressureText) + " hPa";
    const std::string instrumentTaken =
        "for the " + std::string(calc::WordsFor(instrument.ventilation).englishName) +
        " psychrometer (" + std::string(instrument.speedText) + " m/s)";
    const std::string otherInstrument =
        "--ventilation " + std::string(physics::kInstruments[1].speedText) + " for the " +
        std::string(calc::kInstrumentWords[1].englishName) + " one";
    notices_ = {
        AssumptionSentence(header, {Input::Pressure, pressureTaken, "--pressure P"}),
        AssumptionSentence(header, {Input::Ventilation, instrumentTaken, otherInstrument}),
        AssumptionSentence(header,
                           {Input::Ice, "with water on the wet bulb where it reads 0.0 or below",
                            "--ice 1 where the bulb was iced"}),
    };
    return std::nullopt;
}

std::vector<std::size_t> PsychrometerRows::ReadColumns() const {
    std::vector<std::size_t> columns;
    for (const std::optional<std::size_t>& column : {dry_, wet_, pressure_, ventilation_, ice_}) {
        if (column) {
            columns.push_back(*column);
        }
    }
    return columns;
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

std::vector<std::string> PsychrometerRows::AppendedColumns() const {
    std::vector<std::string> columns = {"humidity", "dew_point"};
    if (measures_) {
        for (const calc::MeasureInfo& measure : calc::kMeasures) {
            columns.emplace_back(measure.columnName);
        }
    }
    return columns;
}

void PsychrometerRows::Compute(const std::vector<Cell>& cells, RowResult& result) {
    // The readings are kept from row to row, so that their texts keep their storage.
    const Reading& dry = dryReading_;
    const Reading& wet = wetReading_;
    const Cell& dryCell = cells[*dry_];
    const Cell& wetCell = cells[*wet_];
    ReadCellInto(dryCell.text, calc::Field::DryBulb, dryCell.commaAllowed, false, dryLabel_,
                 dryReading_);
    ReadCellInto(wetCell.text, calc::Field::WetBulb, wetCell.commaAllowed, false, wetLabel_,
                 wetReading_);
    // Without a pressure of its own the row takes the option's, read once for all rows.
    const bool ownPressure = pressure_ && !Blank(cells[*pressure_].text);
    if (ownPressure) {
        ReadCellInto(cells[*pressure_].text, calc::Field::Pressure, cells[*pressure_].commaAllowed,
                     false, pressureLabel_, pressureReading_);
    }
    const Reading& pressure = ownPressure ? pressureReading_ : defaultPressure_;
    result.mark = FirstMark({dry.mark, wet.mark, pressure.mark});
    for (const Reading* reading : {&dry, &wet, &pressure}) {
        if (reading->outcome.status != Status::Ok) {
            result.outcome = reading->outcome;
            return;
        }
    }

    physics::Ventilation ventilation = defaultVentilation_;
    const bool ownVentilation = ventilation_ && !Blank(cells[*ventilation_].text);
    if (ownVentilation) {
        const Cell& cell = cells[*ventilation_];
        const physics::Instrument* given = InstrumentOfCell(cell.text, cell.commaAllowed);
        if (!given) {
            result.outcome = {Status::BadVentilation, BareInput(ventilationLabel_) + " " +
                                                          QuotedInput(Trimmed(cell.text)) +
                                                          " is neither " + SpeedChoices("nor")};
            return;
        }
        ventilation = given->ventilation;
    }

    std::optional<bool> ice = defaults_.ice;
    if (ice_ && !Blank(cells[*ice_].text)) {
        const std::string_view iceText = Trimmed(cells[*ice_].text);
        if (iceText != "0" && iceText != "1") {
            result.outcome = {Status::BadIce, BareInput(iceLabel_) + " " + QuotedInput(iceText) +
                                                  " is neither 0 nor 1"};
            return;
        }
        ice = iceText == "1";
    }

    // The window's own calculation: in the expert view (one calculator for the humidity tab and
    // the measures after the hand-over) with --measures, the humidity tab's rules alone without.
    calc::Reasons reasons;
    calc::PsychrometerResult computed{};
    std::string_view humidityText;
    std::string_view dewPointText;
    if (measures_) {
        expertWindow_.VentilationChosen(ventilation);
        expertWindow_.FieldEdited(calc::Field::AirPressure, pressure.text);
        reasons =
            expertWindow_
                .EnterPsychrometerReading(dry.text, wet.text, pressure.text, ice.value_or(false))
                .reasons;
        humidityText = expertWindow_.HumidityText();
        dewPointText = expertWindow_.DewPointText();
    } else {
        computed = calc::EvaluatePsychrometer(*dry.value, *wet.value, *pressure.value, ventilation,
                                              {true, ice.value_or(false)});
        reasons = computed.reasons;
        humidityText = computed.humidityText;
        dewPointText = computed.dewPointText;
    }
    if (!ice.has_value()) {
        // Ice not given is no choice of the observer's that the readings could overrule; where
        // the readings do not decide it, the wet bulb is taken as wet.
        if (!reasons.Has(calc::Reason::IceForced) && *wet.value <= kHighestIcedWetBulb) {
            result.Assume(Assumption::WaterOnWetBulb);
        }
        reasons.Remove(calc::Reason::IceForced);
    }
    if (!ownPressure && !defaults_.pressure) {
        result.Assume(Assumption::Pressure);
    }
    if (!ownVentilation && !defaults_.ventilation) {
        result.Assume(Assumption::Ventilation);
    }
    result.outcome = OutcomeOf(reasons, Subcommand::Psychrometer);
    if (!Computed(result.outcome.status)) {
        result.assumptions = 0;
        return;
    }
    result.appended[0].assign(Trimmed(humidityText));
    result.appended[1].assign(dewPointText);
    if (measures_) {
        for (std::size_t i = 0; i < calc::kMeasureCount; ++i) {
            // The labels pad their numbers with blanks on the right; a table cell needs none.
            result.appended[kComputedColumns + i].assign(
                WithoutPadding(expertWindow_.MeasureText(calc::kMeasures[i].measure)));
        }
    }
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

} // namespace tool
