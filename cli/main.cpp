// tumanika-calc: the humidity calculator's numbers from the command line, for one reading or a
// whole table of readings, and printable psychrometric tables.
#include "cli/dewpoint_rows.h"
#include "cli/options.h"
#include "cli/psychrometer_rows.h"
#include "cli/table_run.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kDefaultPressure = "1000"; // hPa

int RunPsychrometer(const tool::Options& options) {
    tool::PsychrometerDefaults defaults;
    defaults.pressure = options.pressure.value_or(kDefaultPressure);
    defaults.ventilation = options.ventilation;
    defaults.ice = options.ice;
    tool::PsychrometerRows rows(defaults, options.measures);
    tool::TableRun run{options.input, options.output, options.delimiter, options.mark, {}};
    if (options.dry) {
        run.inlineTable = tool::SingleReadingTable(*options.dry, *options.wet, defaults);
    }
    return tool::RunTable(run, rows);
}

int RunDewPoint(const tool::Options& options) {
    const std::string pressure = options.pressure.value_or(kDefaultPressure);
    tool::DewPointRows rows(pressure, options.measures);
    tool::TableRun run{options.input, options.output, options.delimiter, options.mark, {}};
    if (options.air) {
        run.inlineTable = tool::SingleDewPointTable(*options.air, options.driver->first,
                                                    options.driver->second, pressure);
    }
    return tool::RunTable(run, rows);
}

} // namespace

int main(int argc, char* argv[]) {
    const tool::Parsed parsed =
        tool::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* finished = std::get_if<tool::Finished>(&parsed)) {
        return finished->exitCode;
    }
    const tool::Options& options = std::get<tool::Options>(parsed);
    switch (options.command) {
    case tool::Command::Psychrometer:
        return RunPsychrometer(options);
    case tool::Command::DewPoint:
        return RunDewPoint(options);
    case tool::Command::Table:
        tool::ReportError("the table command is not available in this build");
        return tool::kExitError;
    }
    return tool::kExitError;
}
