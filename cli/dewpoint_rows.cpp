#include "cli/dewpoint_rows.h"

#include <algorithm>
#include <array>

namespace tool {

namespace {

constexpr std::string_view kAirColumn = "air";
constexpr std::string_view kPressureColumn = "pressure";

struct DrivingColumn {
    std::string_view name;
    calc::Field field;
};
// The quantities that can drive the conversion, in the order in which they are written.
constexpr std::array<DrivingColumn, 3> kDrivingColumns = {{
    {"dew_point", calc::Field::DewPoint},
    {"depression", calc::Field::Depression},
    {"humidity", calc::Field::RelativeHumidity},
}};

std::string_view NameOf(calc::Field field) {
    for (const DrivingColumn& column : kDrivingColumns) {
        if (column.field == field) {
            return column.name;
        }
    }
    return kAirColumn;
}

std::string WithoutPadding(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

} // namespace

DewPointRows::DewPointRows(std::string pressure, bool measures)
    : pressure_(std::move(pressure)), measures_(measures) {
    window_.Start({measures_, true, physics::Ventilation::Aspirated});
}

std::optional<std::string> DewPointRows::Bind(const std::vector<std::string>& names) {
    if (std::optional<std::string> repeated = RepeatedColumn(
            names, {kAirColumn, "dew_point", "depression", "humidity", kPressureColumn})) {
        return repeated;
    }
    airColumn_ = FindColumn(names, kAirColumn);
    if (!airColumn_) {
        return "the header has no column \"air\" (the dew-point table needs \"air\" and one of "
               "\"dew_point\", \"depression\", \"humidity\")";
    }
    driverColumn_.reset();
    for (const DrivingColumn& column : kDrivingColumns) {
        if (const std::optional<std::size_t> found = FindColumn(names, column.name)) {
            if (driverColumn_) {
                return "the header has both \"" + std::string(NameOf(driver_)) + "\" and \"" +
                       std::string(column.name) + "\": give exactly one of them";
            }
            driverColumn_ = found;
            driver_ = column.field;
        }
    }
    if (!driverColumn_) {
        return std::string("the header has none of \"dew_point\", \"depression\", \"humidity\"");
    }
    pressureColumn_ = FindColumn(names, kPressureColumn);
    return std::nullopt;
}

std::vector<std::string> DewPointRows::AppendedColumns() const {
    std::vector<std::string> columns;
    for (const DrivingColumn& column : kDrivingColumns) {
        if (column.field != driver_) {
            columns.emplace_back(column.name);
        }
    }
    if (measures_) {
        for (const calc::MeasureInfo& measure : calc::kMeasures) {
            columns.emplace_back(measure.columnName);
        }
    }
    return columns;
}

void DewPointRows::Compute(const std::vector<std::string_view>& cells, bool commaAllowed,
                           RowResult& result) {
    const Reading air = ReadCell(cells[*airColumn_], calc::Field::AirTemperature, commaAllowed,
                                 measures_, kAirColumn);
    const Reading value =
        ReadCell(cells[*driverColumn_], driver_, commaAllowed, measures_, NameOf(driver_));
    const bool pressureInTable = pressureColumn_ && !Blank(cells[*pressureColumn_]);
    const std::string_view pressureCell =
        pressureInTable ? cells[*pressureColumn_] : std::string_view(pressure_);
    const Reading pressure =
        ReadCell(pressureCell, calc::Field::AirPressure, commaAllowed, measures_, kPressureColumn);
    // The table's own cells tell its decimal mark; the spelling of --pressure tells nothing of it.
    for (const Reading* reading : {&air, &value, &pressure}) {
        if (result.mark == Mark::None && (reading != &pressure || pressureInTable)) {
            result.mark = reading->mark;
        }
    }
    for (const Reading* reading : {&air, &value, &pressure}) {
        // Only the measures use the pressure (the simple view hides its field): without them a
        // pressure cell is passed through and judged by nobody.
        if (reading == &pressure && !measures_) {
            continue;
        }
        if (reading->outcome.status != Status::Ok) {
            result.outcome = reading->outcome;
            return;
        }
    }

    // A pressure raised here belongs to the former row's pressure: see below.
    const RowOutcome decided = OutcomeOf(
        window_.EnterDewPointReading(air.text, driver_, value.text).reasons, Subcommand::DewPoint);
    if (!Computed(decided.status)) {
        result.outcome = decided;
        return;
    }
    if (measures_) {
        // The pressure is typed after the reading, so that the measures use the row's own: on the
        // way to the reading the air temperature's pass may reset to saturation (when the former
        // row's dew point lies above it) and raise the pressure to a vapour pressure that this
        // row does not have.
        window_.FieldEdited(calc::Field::AirPressure, pressure.text);
        const calc::Reasons reasons = window_.CalculateDewPoint().reasons;
        result.outcome = OutcomeOf(reasons, Subcommand::DewPoint,
                                   window_.FieldOf(calc::Field::AirPressure).text);
    }
    // The two cells typed are shown as the tab shows them, in column order.
    std::pair<std::size_t, std::string> shown[] = {
        {*airColumn_, window_.FieldOf(calc::Field::AirTemperature).text},
        {*driverColumn_, window_.FieldOf(driver_).text}};
    if (shown[0].first > shown[1].first) {
        std::swap(shown[0], shown[1]);
    }
    result.replaced.assign(std::begin(shown), std::end(shown));
    std::size_t next = 0;
    for (const DrivingColumn& column : kDrivingColumns) {
        if (column.field != driver_) {
            result.appended[next++] = window_.FieldOf(column.field).text;
        }
    }
    if (measures_) {
        for (const calc::MeasureInfo& measure : calc::kMeasures) {
            result.appended[next++] = WithoutPadding(window_.MeasureText(measure.measure));
        }
    }
}

std::string SingleDewPointTable(const std::string& air, calc::Field driver,
                                const std::string& value, const std::string& pressure) {
    return "air," + std::string(NameOf(driver)) + ",pressure\n" + CsvCell(air) + "," +
           CsvCell(value) + "," + CsvCell(pressure) + "\n";
}

} // namespace tool
