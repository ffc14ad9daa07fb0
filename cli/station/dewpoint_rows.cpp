#include "cli/station/dewpoint_rows.h"

#include "calc/synop.h"
#include "cli/station/assumptions.h"
#include "cli/station/measure_cells.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cli {

namespace {

struct DrivingQuantity {
    Input input;
    calc::Field field;
};
// The quantities that can drive the conversion, as the dew-point tab's fields read them.
constexpr std::array<DrivingQuantity, 3> kDrivingQuantities = {{
    {Input::DewPoint, calc::Field::DewPoint},
    {Input::Depression, calc::Field::Depression},
    {Input::Humidity, calc::Field::RelativeHumidity},
}};

std::string_view NameOf(calc::Field field) {
    for (const DrivingQuantity& quantity : kDrivingQuantities) {
        if (quantity.field == field) {
            return InputName(quantity.input);
        }
    }
    return InputName(Input::Air);
}

} // namespace

DewPointRows::DewPointRows(const std::optional<std::string>& pressure, ResultSwitches switches)
    : pressure_(pressure.value_or(std::string(kDefaultPressureText))),
      pressureGiven_(pressure.has_value()), switches_(switches) {}

const CommandColumns& DewPointRows::Columns() const {
    return kDewPointColumns;
}

ResultSwitches DewPointRows::Switches() const {
    return switches_;
}

std::string DewPointRows::AssumptionNotice(Assumption /*assumption*/) const {
    return pressureNotice_; // the only value a row of this command takes unasked
}

void DewPointRows::Use(const ColumnPlan& plan, const Header& header) {
    airColumn_ = plan.ColumnOf(Input::Air);
    driverColumn_ = plan.ColumnOf(*plan.converted);
    pressureColumn_ = plan.ColumnOf(Input::Pressure);
    for (std::size_t q = 0; q < kDrivingQuantities.size(); ++q) {
        const DrivingQuantity& quantity = kDrivingQuantities[q];
        if (quantity.input == *plan.converted) {
            driver_ = quantity.field;
        }
        quantityResults_[q] = plan.ResultIndex(InputName(quantity.input));
    }
    airShown_ = plan.ResultIndex(ShownName(Input::Air)).value();
    convertedShown_ = plan.ResultIndex(ShownName(*plan.converted)).value();
    firstMeasure_ = plan.ResultIndex(calc::kMeasures[0].columnName).value_or(0);
    synop_ = plan.ResultIndex(kSynopColumn);
    airLabel_ = header.Label(*airColumn_);
    driverLabel_ = header.Label(*driverColumn_);
    pressureLabel_ = pressureColumn_ ? header.Label(*pressureColumn_) : "pressure";
    pressureNotice_ = AssumptionSentence(
        header, plan,
        {Input::Pressure, "at " + std::string(kDefaultPressureText) + " hPa (the measures use it)",
         "--pressure P"});
}

bool DewPointRows::ReadReadings(const std::vector<Cell>& cells, double& air, double& value,
                                std::optional<double>& pressure, RowResult& result) const {
    const Cell& airCell = cells[*airColumn_];
    const Cell& valueCell = cells[*driverColumn_];
    const Reading airReading = ReadCell(airCell.text, calc::Field::AirTemperature,
                                        airCell.commaAllowed, switches_.measures, airLabel_);
    const Reading valueReading =
        ReadCell(valueCell.text, driver_, valueCell.commaAllowed, switches_.measures, driverLabel_);
    const bool pressureInTable = pressureColumn_ && !Blank(cells[*pressureColumn_].text);
    // The option's pressure may have a decimal comma whatever the table's delimiter.
    const Cell pressureCell =
        pressureInTable ? cells[*pressureColumn_] : Cell{std::string_view(pressure_), true};
    const Reading pressureReading =
        ReadCell(pressureCell.text, calc::Field::AirPressure, pressureCell.commaAllowed,
                 switches_.measures, pressureLabel_);
    // The table's own cells tell its decimal mark; the spelling of --pressure tells nothing of it.
    for (const Reading* reading : {&airReading, &valueReading, &pressureReading}) {
        if (result.mark == Mark::None && (reading != &pressureReading || pressureInTable)) {
            result.mark = reading->mark;
        }
    }
    for (const Reading* reading : {&airReading, &valueReading, &pressureReading}) {
        // Only the measures use the pressure (the simple view hides its field): without them a
        // pressure cell is passed through and judged by nobody.
        if (reading == &pressureReading && !switches_.measures) {
            continue;
        }
        if (reading->outcome.status != Status::Ok) {
            result.outcome = reading->outcome;
            return false;
        }
    }
    air = *airReading.value;
    value = *valueReading.value;
    pressure = switches_.measures ? pressureReading.value : std::nullopt;
    if (switches_.measures && !pressureInTable && !pressureGiven_) {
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
    for (std::size_t q = 0; q < kDrivingQuantities.size(); ++q) {
        if (quantityResults_[q]) {
            result.computed[*quantityResults_[q]] = shown(kDrivingQuantities[q].field).text;
        }
    }
    // The two cells typed, as the tab shows them: the user's own cells stay as they are.
    result.computed[airShown_] = converted.airTemperature.text;
    result.computed[convertedShown_] = shown(driver_).text;
    if (synop_) {
        result.computed[*synop_] =
            calc::SynopGroups(converted.airTemperature.value, converted.dewPoint.value);
    }
    if (converted.measures) {
        AppendMeasures(*converted.measures, air, firstMeasure_, result);
    }
}

std::string SingleDewPointTable(const std::string& air, calc::Field driver,
                                const std::string& value, const std::string& pressure,
                                char delimiter) {
    const std::string d(1, delimiter);
    return std::string(InputName(Input::Air)) + d + std::string(NameOf(driver)) + d + "pressure\n" +
           TableCell(air, delimiter) + d + TableCell(value, delimiter) + d +
           TableCell(pressure, delimiter) + "\n";
}

} // namespace cli
