#include "cli/commands.h"

#include "cli/common/exit_status.h"
#include "cli/common/report.h"
#include "cli/station/certificate_file.h"
#include "cli/station/dewpoint_rows.h"
#include "cli/station/table_run.h"

#include <utility>

namespace cli {

namespace {

TableRun RunOf(const Options& options) {
    TableRun run;
    run.input = options.input;
    run.output = options.output;
    run.delimiter = options.delimiter;
    run.mark = options.mark;
    run.columns = options.columns;
    run.replace = options.replace;
    run.encoding = options.encoding;
    return run;
}

ResultSwitches SwitchesOf(const Options& options) {
    return {options.measures, options.synop};
}

// A single reading is a one-row table in memory, written with the delimiter asked for.
char SingleReadingDelimiter(const Options& options) {
    return options.delimiter.value_or(',');
}

// Reads a thermometer's correction file, when the option names one; false, said on standard
// error, when it cannot be read or is refused.
bool ReadCertificateOf(std::string_view option, const std::optional<std::string>& path,
                       std::optional<calc::CorrectionTable>& certificate) {
    if (!path) {
        return true;
    }
    std::variant<calc::CorrectionTable, std::string> read =
        ReadCertificate(std::string(option), *path);
    if (const auto* problem = std::get_if<std::string>(&read)) {
        ReportError(*problem);
        return false;
    }
    certificate = std::move(std::get<calc::CorrectionTable>(read));
    return true;
}

int RunPsychrometer(const Options& options) {
    calc::ThermometerCertificates certificates;
    if (!ReadCertificateOf(kDryCorrectionsOption, options.dryCorrections, certificates.dryBulb) ||
        !ReadCertificateOf(kWetCorrectionsOption, options.wetCorrections, certificates.wetBulb)) {
        return kExitError;
    }
    const PsychrometerDefaults defaults = PsychrometerDefaultsOf(options);
    PsychrometerRows rows(defaults, SwitchesOf(options), std::move(certificates));
    TableRun run = RunOf(options);
    if (options.dry) {
        run.inlineTable = SingleReadingTable(*options.dry, *options.wet, defaults,
                                             SingleReadingDelimiter(options));
    }
    return RunTable(run, rows);
}

int RunDewPoint(const Options& options) {
    DewPointRows rows(options.pressure, SwitchesOf(options));
    TableRun run = RunOf(options);
    if (options.air) {
        run.inlineTable =
            SingleDewPointTable(*options.air, options.driver->first, options.driver->second,
                                options.pressure.value_or(std::string(kDefaultPressureText)),
                                SingleReadingDelimiter(options));
    }
    return RunTable(run, rows);
}

} // namespace

PsychrometerDefaults PsychrometerDefaultsOf(const Options& options) {
    PsychrometerDefaults defaults;
    defaults.pressure = options.pressure;
    defaults.ventilation = options.ventilation;
    defaults.ice = options.ice;
    return defaults;
}

int RunReadingsCommand(const Options& options) {
    return options.command == Command::DewPoint ? RunDewPoint(options) : RunPsychrometer(options);
}

} // namespace cli
