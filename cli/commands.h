#pragma once

#include "cli/options.h"
#include "cli/station/psychrometer_rows.h"

// The commands that compute a table of readings, psychrometer and dewpoint, as the command line
// asks for them: the program's entry runs them, and so does anything that drives the tool in
// process with standard input and output of its own.
namespace cli {

// What a psychrometer row takes when its table has no column for it: --pressure, --ventilation
// and --ice; nothing where no option was given (the program's value, which the tool then says).
PsychrometerDefaults PsychrometerDefaultsOf(const Options& options);

// Runs the psychrometer or dewpoint command over its input (standard input for "-") into its
// output (standard output for "-"); returns the exit code.
int RunReadingsCommand(const Options& options);

} // namespace cli
