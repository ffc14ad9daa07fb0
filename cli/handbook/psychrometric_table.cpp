#include "cli/handbook/psychrometric_table.h"

#include "calc/dewpoint_conversion.h"
#include "calc/numtext.h"
#include "calc/psychrometer.h"
#include "cli/common/exit_status.h"
#include "cli/common/report.h"
#include "cli/station/cells.h"
#include "cli/table/output_file.h"
#include "cli/table/writer.h"

#include <cstdlib>
#include <functional>
#include <utility>

namespace cli {

namespace {

constexpr int kTenthsPerDegree = 10;
// Integer digits of the longest reading in the dry-bulb field's range ("-20", "49").
constexpr std::size_t kMostIntegerDigits = 2;
// The driest air the table goes down to: the humidity the window shows, whole percent.
constexpr double kLowestShownHumidity = 1.0;
constexpr char kRangeSeparator = ':';
// The lowest and the highest reading the wet-bulb field takes, in tenths of a degree.
constexpr int kLowestWetTenths =
    static_cast<int>(calc::RuleOf(calc::Field::WetBulb).lowest * kTenthsPerDegree);
constexpr int kHighestWetTenths =
    static_cast<int>(calc::RuleOf(calc::Field::WetBulb).highest * kTenthsPerDegree);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One reading of a range in tenths, when it has at most one decimal and lies in the dry-bulb
// field's range.
std::optional<int> ReadingTenths(std::string_view typed) {
    const std::string pointed = WithDecimalPoint(typed);
    std::string_view text = pointed;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > kMostIntegerDigits ||
        (point != std::string_view::npos && decimals.size() != 1)) {
        return std::nullopt;
    }
    int tenths = 0;
    for (const char c : whole) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        tenths = tenths * kTenthsPerDegree + (c - '0');
    }
    tenths *= kTenthsPerDegree;
    if (!decimals.empty()) {
        if (!IsDigit(decimals.front())) {
            return std::nullopt;
        }
        tenths += decimals.front() - '0';
    }
    tenths = negative ? -tenths : tenths;
    // The field's own test, so that the range's ends are exactly the readings it accepts.
    if (!calc::InRange(calc::Field::DryBulb, static_cast<double>(tenths) / kTenthsPerDegree)) {
        return std::nullopt;
    }
    return tenths;
}

// Opens the output, lets `fill` write everything and puts the file in place only when all of it
// was written. Returns the exit code.
int WriteReplacing(const std::string& output, const cli::table::WriterOptions& options,
                   const std::function<void(cli::table::Writer&)>& fill) {
    cli::table::OutputFile file = cli::table::OutputFile::Open(output);
    if (!file.IsOpen()) {
        ReportError(file.Failure());
        return kExitError;
    }
    cli::table::Writer writer(file.Descriptor(), options);
    fill(writer);
    if (!writer.Flush()) {
        file.WriteFailed(writer.SystemError());
        ReportError(file.Failure());
        return kExitError;
    }
    if (!file.Commit()) {
        ReportError(file.Failure());
        return kExitError;
    }
    return kExitOk;
}

// Appends the readings of the table column by column, each reading computed as the humidity tab
// of the window in the expert view computes it, as the psychrometer command's --measures does:
// the humidity and the dew point the tab shows, the vapour pressure that the dew-point tab's
// measures show after the hand-over.
class TableMaker {
public:
    explicit TableMaker(PsychrometricTable& table) : table_(table) {}

    // The wet-bulb readings of one dry-bulb reading, with water or with ice, falling to the
    // driest air the window shows. With water the column starts at the dry-bulb reading. With
    // ice it starts at the highest reading that the calculator takes as it is and computes
    // without a reset: an iced bulb can read above the dry bulb in nearly saturated air (ice
    // fog, haze).
    void AppendColumn(int dry, bool ice) {
        const double dryValue =
            *ReadCell(TenthsText(dry), calc::Field::DryBulb, false, false, "dry").value;
        bool started = false;
        for (int wet = ice ? kHighestWetTenths : dry; wet >= kLowestWetTenths; --wet) {
            // The window decides the ice where the readings do: no ice above freezing, always
            // ice in deep frost. Only the choices the window lets stand are printed. (The tenths
            // divided are the number the field reads from the reading's text.)
            if (calc::IceAvailability(dryValue, static_cast<double>(wet) / kTenthsPerDegree,
                                      {true, ice})
                    .checked != ice) {
                continue;
            }
            const std::optional<double> wetValue =
                calc::AcceptedValue(calc::Field::WetBulb, TenthsText(wet), false);
            if (!wetValue) {
                continue; // the wet-bulb field refuses it
            }
            const calc::PsychrometerResult computed = calc::EvaluatePsychrometerReading(
                {dryValue, *wetValue, table_.pressure, table_.settings.ventilation, ice});
            // Above the column's first reading the calculator resets the air as supersaturated
            // or takes a lower reading than the one given; below it a reset means air drier than
            // the window accepts, and every lower wet-bulb reading is drier still.
            const bool reset = computed.reasons.Has(calc::Reason::HumidityOutsideAccepted);
            if (!started && (reset || computed.wetBulb != *wetValue)) {
                continue;
            }
            started = true;
            if (reset || calc::numtext::ParseNumber(computed.humidityText).value_or(0) <
                             kLowestShownHumidity) {
                return;
            }
            if (computed.reasons.Has(calc::Reason::NoSolution)) {
                continue; // the window shows no dew point
            }
            table_.readings.push_back({dry, wet, ice, std::string(Trimmed(computed.humidityText)),
                                       computed.dewPointText,
                                       VapourPressureText(dryValue, computed.humidityText)});
        }
    }

private:
    // The vapour pressure of the expert view's measures after the hand-over, hPa, one decimal.
    // The label writes e with four significant digits ("%-6.4g": "0.2345", "6.108", "13.65",
    // "123.4"); the table prints one decimal. It rounds the value itself, not the label's text:
    // rounding the text again would round twice (13.6496 shows "13.65" and would become 13.7,
    // where the value is 13.6). So the table's figure is the label's number rounded to 0.1 hPa,
    // within 0.05 hPa of the exact value.
    std::string VapourPressureText(double dry, std::string_view humidityText) const {
        const calc::DewPointResult handedOver =
            calc::HandOverToDewPointTab(dry, humidityText, table_.pressure);
        const double vapourPressure =
            *handedOver.measures->values[calc::IndexOf(calc::Measure::VapourPressure)];
        return calc::numtext::FormatFixed(vapourPressure, 0, 1);
    }

    PsychrometricTable& table_;
};

} // namespace

std::optional<DryRange> ParseDryRange(std::string_view text) {
    // One reading alone is a range of one.
    const std::size_t separator = text.find(kRangeSeparator);
    const std::optional<int> from = ReadingTenths(text.substr(0, separator));
    const std::optional<int> to =
        separator == std::string_view::npos ? from : ReadingTenths(text.substr(separator + 1));
    if (!from || !to || *from > *to) {
        return std::nullopt;
    }
    return DryRange{*from, *to};
}

std::string TenthsText(int tenths) {
    const int magnitude = std::abs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / kTenthsPerDegree) + "." +
           std::to_string(magnitude % kTenthsPerDegree);
}

std::string DryRangeRule() {
    return "expected FROM:TO or one reading, dry-bulb readings from " +
           calc::RangeText(calc::Field::DryBulb, false) +
           " degC with at most one decimal, FROM not above TO";
}

PsychrometricTable ComputeTable(const TableSettings& settings) {
    PsychrometricTable table;
    table.settings = settings;
    const Reading pressure =
        ReadCell(settings.pressure, calc::Field::Pressure, true, false, "--pressure");
    if (!pressure.value) {
        table.failure = pressure.outcome.reason;
        return table;
    }
    table.pressure = *pressure.value;
    table.pressureText = calc::FieldText(calc::Field::Pressure, table.pressure, false);
    TableMaker maker(table);
    for (int dry = settings.dry.fromTenths; dry <= settings.dry.toTenths; ++dry) {
        // Water on the wet bulb first, then ice: each column of readings on its own.
        for (const bool ice : {false, true}) {
            maker.AppendColumn(dry, ice);
        }
    }
    return table;
}

int WriteTableCsv(const PsychrometricTable& psychrometric, const std::string& output, Mark mark,
                  char delimiter) {
    cli::table::WriterOptions options;
    options.delimiter = delimiter;
    return WriteReplacing(output, options, [&psychrometric, mark](cli::table::Writer& writer) {
        for (const char* column : kTableColumns) {
            writer.Value(column);
        }
        writer.EndRecord();
        std::string text;
        const auto number = [&writer, &text, mark](std::string_view value) {
            text = value;
            ApplyMark(text, mark);
            writer.Value(text);
        };
        for (const TableReading& reading : psychrometric.readings) {
            number(TenthsText(reading.dryTenths));
            number(TenthsText(reading.wetTenths));
            writer.Value(reading.ice ? "1" : "0");
            number(reading.vapourPressure);
            number(reading.humidity);
            number(reading.dewPoint);
            writer.EndRecord();
        }
    });
}

int WriteWholeFile(std::string_view bytes, const std::string& output) {
    // One raw field and no record end: the writer passes the bytes on as they are, and keeps
    // its care for short writes and the first failure.
    return WriteReplacing(output, cli::table::WriterOptions{},
                          [bytes](cli::table::Writer& writer) { writer.Raw(bytes); });
}

} // namespace cli
