#include "cli/dewpoint_rows.h"

#include "cli/assumptions.h"
#include "cli/measure_cells.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cli {

namespace {

constexpr std::string_view kAirColumn = "air";
// The column with the window's text of a cell the user gave: the input's name and this.
constexpr std::string_view kShownSuffix = "_shown";

struct DrivingColumn {
    std::string_view name;
    calc::Field field;
    Input input;
};
// The quantities that can drive the conversion, in the order in which they are written.
constexpr std::array<DrivingColumn, 3> kDrivingColumns = {{
    {"dew_point", calc::Field::DewPoint, Input::DewPoint},
    {"depression", calc::Field::Depression, Input::Depression},
    {"humidity", calc::Field::RelativeHumidity, Input::Humidity},
}};

std::string_view NameOf(calc::Field field) {
    for (const DrivingColumn& column : kDrivingColumns) {
        if (column.field == field) {
            return column.name;
        }
    }
    return kAirColumn;
}

// A table this command wrote has the column "<quantity>_shown" of the quantity it converted
// from (or the sheet's column chosen for it with --column <quantity>_shown=NAME), and added the
// other two under their own names. Run over again, those are its results, not readings that
// compete with the driving one: a column of a quantity's own name is set aside while the header
// has the "_shown" column of another. The rule only ever sets more aside as runs add their
// columns, so a run over the output binds the driving column the former run bound.
void SetAsideFormerResults(Header& header) {
    std::array<bool, kDrivingColumns.size()> shownFrom{};
    for (std::size_t q = 0; q < kDrivingColumns.size(); ++q) {
        const std::string shown = std::string(kDrivingColumns[q].name) + std::string(kShownSuffix);
        shownFrom[q] = header.ChosenFor(shown).has_value();
        for (std::size_t c = 0; c < header.Width() && !shownFrom[q]; ++c) {
            shownFrom[q] = header.Label(c) == shown;
        }
    }
    for (std::size_t q = 0; q < kDrivingColumns.size(); ++q) {
        bool anotherShown = false;
        for (std::size_t other = 0; other < kDrivingColumns.size(); ++other) {
            anotherShown = anotherShown || (other != q && shownFrom[other]);
        }
        for (std::size_t c = 0; c < header.Width() && anotherShown; ++c) {
            if (header.Label(c) == kDrivingColumns[q].name) {
                header.SetAside(c);
            }
        }
    }
}

} // namespace

// The readings the dewpoint command takes from a table.
constexpr std::initializer_list<Input> kDewPointInputs = {
    Input::Air, Input::DewPoint, Input::Depression, Input::Humidity, Input::Pressure};

DewPointRows::DewPointRows(const std::optional<std::string>& pressure, bool measures)
    : pressure_(pressure.value_or(std::string(kDefaultPressureText))),
      pressureGiven_(pressure.has_value()), measures_(measures) {}

cli::table::HeaderFit DewPointRows::Fit(const Header& header) const {
    const bool driven =
        std::any_of(kDrivingColumns.begin(), kDrivingColumns.end(),
                    [&header](const DrivingColumn& column) { return header.Names(column.input); });
    return {header.Names(Input::Air) && driven, header.Recognised(kDewPointInputs)};
}

std::vector<std::size_t> DewPointRows::ReadColumns() const {
    std::vector<std::size_t> columns;
    for (const std::optional<std::size_t>& column : {airColumn_, driverColumn_, pressureColumn_}) {
        if (column) {
            columns.push_back(*column);
        }
    }
    return columns;
}

std::string DewPointRows::AssumptionNotice(Assumption /*assumption*/) const {
    return pressureNotice_; // the only value a row of this command takes unasked
}

std::optional<std::string> DewPointRows::Bind(Header& header) {
    SetAsideFormerResults(header);
    if (std::optional<std::string> problem = header.Bind("dewpoint", kDewPointInputs)) {
        return problem;
    }
    airColumn_ = header.Found(Input::Air);
    if (!airColumn_) {
        return header.Missing({Input::Air});
    }
    // A driving column chosen with --column is the one; otherwise exactly one must be found.
    std::vector<const DrivingColumn*> chosen, found;
    for (const DrivingColumn& column : kDrivingColumns) {
        if (header.Chosen(column.input)) {
            chosen.push_back(&column);
        } else if (header.Found(column.input)) {
            found.push_back(&column);
        }
    }
    if (chosen.size() > 1) {
        // The first chosen is converted from; the others name the columns its results fill.
        const Input first =
            *header.FirstChosen({Input::DewPoint, Input::Depression, Input::Humidity});
        for (const DrivingColumn* column : chosen) {
            if (column->input != first) {
                header.MakeOutput(column->input);
            }
        }
        std::erase_if(chosen, [first](const DrivingColumn* c) { return c->input != first; });
    }
    const std::vector<const DrivingColumn*>& candidates = chosen.empty() ? found : chosen;
    if (candidates.empty()) {
        return header.Missing({Input::DewPoint, Input::Depression, Input::Humidity});
    }
    if (candidates.size() > 1) {
        const std::size_t first = *header.Found(candidates[0]->input);
        const std::size_t second = *header.Found(candidates[1]->input);
        return "the header has both " + header.QuotedText(first) + " and " +
               header.QuotedText(second) +
               ": give exactly one of them, or choose the one to "
               "convert from with --column " +
               std::string(candidates[0]->name) + "=NAME";
    }
    driverColumn_ = header.Found(candidates[0]->input);
    driver_ = candidates[0]->field;
    pressureColumn_ = header.Found(Input::Pressure);
    airLabel_ = header.Label(*airColumn_);
    driverLabel_ = header.Label(*driverColumn_);
    pressureLabel_ = pressureColumn_ ? header.Label(*pressureColumn_) : "pressure";
    pressureNotice_ = AssumptionSentence(
        header,
        {Input::Pressure, "at " + std::string(kDefaultPressureText) + " hPa (the measures use it)",
         "--pressure P"});
    return std::nullopt;
}

std::vector<std::string> DewPointRows::AppendedColumns() const {
    std::vector<std::string> columns;
    for (const DrivingColumn& column : kDrivingColumns) {
        if (column.field != driver_) {
            columns.emplace_back(column.name);
        }
    }
    columns.push_back(std::string(kAirColumn) + std::string(kShownSuffix));
    columns.push_back(std::string(NameOf(driver_)) + std::string(kShownSuffix));
    if (measures_) {
        for (const calc::MeasureInfo& measure : calc::kMeasures) {
            columns.emplace_back(measure.columnName);
        }
    }
    return columns;
}

bool DewPointRows::ReadReadings(const std::vector<Cell>& cells, double& air, double& value,
                                std::optional<double>& pressure, RowResult& result) const {
    const Cell& airCell = cells[*airColumn_];
    const Cell& valueCell = cells[*driverColumn_];
    const Reading airReading = ReadCell(airCell.text, calc::Field::AirTemperature,
                                        airCell.commaAllowed, measures_, airLabel_);
    const Reading valueReading =
        ReadCell(valueCell.text, driver_, valueCell.commaAllowed, measures_, driverLabel_);
    const bool pressureInTable = pressureColumn_ && !Blank(cells[*pressureColumn_].text);
    // The option's pressure may have a decimal comma whatever the table's delimiter.
    const Cell pressureCell =
        pressureInTable ? cells[*pressureColumn_] : Cell{std::string_view(pressure_), true};
    const Reading pressureReading = ReadCell(pressureCell.text, calc::Field::AirPressure,
                                             pressureCell.commaAllowed, measures_, pressureLabel_);
    // The table's own cells tell its decimal mark; the spelling of --pressure tells nothing of it.
    for (const Reading* reading : {&airReading, &valueReading, &pressureReading}) {
        if (result.mark == Mark::None && (reading != &pressureReading || pressureInTable)) {
            result.mark = reading->mark;
        }
    }
    for (const Reading* reading : {&airReading, &valueReading, &pressureReading}) {
        // Only the measures use the pressure (the simple view hides its field): without them a
        // pressure cell is passed through and judged by nobody.
        if (reading == &pressureReading && !measures_) {
            continue;
        }
        if (reading->outcome.status != Status::Ok) {
            result.outcome = reading->outcome;
            return false;
        }
    }
    air = *airReading.value;
    value = *valueReading.value;
    pressure = measures_ ? pressureReading.value : std::nullopt;
    if (measures_ && !pressureInTable && !pressureGiven_) {
        result.Assume(Assumption::Pressure);
    }
    return true;
}

void DewPointRows::Compute(const std::vector<Cell>& cells, RowResult& result) {
    double air = 0;
    double value = 0;
    std::optional<double> pressure;
    if (!ReadReadings(cells, air, value, pressure, result)) {
        return;
    }
    // The air temperature typed and left, then the driving cell, on the dew-point tab (in the
    // expert view with --measures, at the row's pressure).
    const calc::DewPointResult converted = calc::ConvertDewPoint(air, driver_, value, pressure);
    result.outcome = OutcomeOf(converted.AllReasons(), Subcommand::DewPoint,
                               converted.measures ? std::optional(converted.measures->airPressure)
                                                  : std::nullopt);
    if (!Computed(result.outcome.status)) {
        result.assumptions = 0; // a row without results took nothing
        return;
    }
    const auto shown = [&converted](calc::Field field) -> const calc::ShownValue& {
        switch (field) {
        case calc::Field::DewPoint:
            return converted.dewPoint;
        case calc::Field::Depression:
            return converted.depression;
        default:
            return converted.relativeHumidity;
        }
    };
    std::size_t next = 0;
    for (const DrivingColumn& column : kDrivingColumns) {
        if (column.field != driver_) {
            result.appended[next++] = shown(column.field).text;
        }
    }
    // The two cells typed, as the tab shows them: the user's own cells stay as they are.
    result.appended[next++] = converted.airTemperature.text;
    result.appended[next++] = shown(driver_).text;
    if (converted.measures) {
        AppendMeasures(*converted.measures, air, next, result);
    }
}

std::string SingleDewPointTable(const std::string& air, calc::Field driver,
                                const std::string& value, const std::string& pressure,
                                char delimiter) {
    const std::string d(1, delimiter);
    return "air" + d + std::string(NameOf(driver)) + d + "pressure\n" + TableCell(air, delimiter) +
           d + TableCell(value, delimiter) + d + TableCell(pressure, delimiter) + "\n";
}

} // namespace cli
