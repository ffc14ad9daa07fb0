#include "cli/psychrometer_rows.h"

#include "calc/numtext.h"
#include "calc/psychrometer.h"
#include "cli/encoding.h"

#include <algorithm>

namespace tool {

namespace {

// The humidity and the dew point come before the measures.
constexpr std::size_t kComputedColumns = 2;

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
      defaultPressure_(
          ReadCell(defaults.pressure, calc::Field::Pressure, true, false, "--pressure")),
      defaultVentilation_(VentilationNamed(WithDecimalPoint(defaults.ventilation))) {
    defaultPressure_.mark = Mark::None; // the option's spelling says nothing of the table's
    if (measures_) {
        expertWindow_.Start({true, false, physics::Ventilation::Aspirated});
    }
}

std::optional<std::string> PsychrometerRows::Bind(Header& header) {
    if (std::optional<std::string> problem =
            header.Bind("psychrometer", {Input::Dry, Input::Wet, Input::Pressure,
                                         Input::Ventilation, Input::Ice})) {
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
    return std::nullopt;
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
    if (ventilation_ && !Blank(cells[*ventilation_].text)) {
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
        // Ice not given is no choice of the observer's that the readings could overrule.
        reasons.Remove(calc::Reason::IceForced);
    }
    result.outcome = OutcomeOf(reasons, Subcommand::Psychrometer);
    if (!Computed(result.outcome.status)) {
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
                               const PsychrometerDefaults& defaults) {
    std::string header = "dry,wet,pressure,ventilation";
    std::string row = CsvCell(dry) + "," + CsvCell(wet) + "," + CsvCell(defaults.pressure) + "," +
                      CsvCell(defaults.ventilation);
    if (defaults.ice) {
        header += ",ice";
        row += *defaults.ice ? ",1" : ",0";
    }
    return header + "\n" + row + "\n";
}

} // namespace tool
