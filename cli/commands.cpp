#include "cli/commands.h"

#include "cli/dewpoint_rows.h"
#include "cli/table_run.h"

namespace tool {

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

int RunPsychrometer(const Options& options) {
    const PsychrometerDefaults defaults = PsychrometerDefaultsOf(options);
    PsychrometerRows rows(defaults, options.measures);
    TableRun run = RunOf(options);
    if (options.dry) {
        run.inlineTable = SingleReadingTable(*options.dry, *options.wet, defaults);
    }
    return RunTable(run, rows);
}

int RunDewPoint(const Options& options) {
    const std::string pressure = options.pressure.value_or(kDefaultPressure);
    DewPointRows rows(pressure, options.measures);
    TableRun run = RunOf(options);
    if (options.air) {
        run.inlineTable = SingleDewPointTable(*options.air, options.driver->first,
                                              options.driver->second, pressure);
    }
    return RunTable(run, rows);
}

} // namespace

PsychrometerDefaults PsychrometerDefaultsOf(const Options& options) {
    PsychrometerDefaults defaults;
    defaults.pressure = options.pressure.value_or(kDefaultPressure);
    defaults.ventilation = options.ventilation;
    defaults.ice = options.ice;
    return defaults;
}

int RunReadingsCommand(const Options& options) {
    return options.command == Command::DewPoint ? RunDewPoint(options) : RunPsychrometer(options);
}

} // namespace tool
