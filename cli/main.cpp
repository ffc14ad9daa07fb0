// tumanika-calc: the humidity calculator's numbers from the command line, for one reading or a
// whole table of readings, and printable psychrometric tables.
#include "cli/commands.h"
#include "cli/common/exit_status.h"
#include "cli/common/report.h"
#include "cli/pdf/handbook.h"
#include "cli/handbook/psychrometric_table.h"
#include "cli/options.h"
#include "platform/arguments.h"
#include "platform/error_text.h"
#include "platform/streams.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

int RunPsychrometricTable(const cli::Options& options) {
    const std::optional<cli::DryRange> range = cli::ParseDryRange(options.dryRange);
    if (!range) {
        // The command line has been checked already; this only keeps the run safe.
        cli::ReportError("--dry: " + cli::DryRangeRule());
        return cli::kExitError;
    }
    const cli::PsychrometricTable table = cli::ComputeTable(
        {*range, options.pressure.value_or(std::string(cli::kDefaultPressureText)),
         options.ventilation ? options.ventilation->ventilation
                             : physics::kInstruments[0].ventilation,
         options.mark.value_or(cli::Mark::Comma)});
    if (!table.failure.empty()) {
        cli::ReportError(table.failure);
        return cli::kExitError;
    }
    if (options.format == "pdf") {
        std::string pdf;
        if (const std::optional<std::string> problem = cli::pdf::DrawHandbook(table, pdf)) {
            cli::ReportError(*problem);
            return cli::kExitError;
        }
        return cli::WriteWholeFile(pdf, options.output);
    }
    // A semicolon-separated table is what a Russian spreadsheet opens: its numbers take the comma.
    const char delimiter = options.delimiter.value_or(',');
    const cli::Mark mark =
        options.mark.value_or(delimiter == ';' ? cli::Mark::Comma : cli::Mark::Point);
    return cli::WriteTableCsv(table, options.output, mark, delimiter);
}

int Run(const std::vector<std::string>& arguments) {
    const cli::Parsed parsed = cli::ParseCommandLine(arguments);
    if (const auto* finished = std::get_if<cli::Finished>(&parsed)) {
        return finished->exitCode;
    }
    const cli::Options& options = std::get<cli::Options>(parsed);
    switch (options.command) {
    case cli::Command::Psychrometer:
    case cli::Command::DewPoint:
        return cli::RunReadingsCommand(options);
    case cli::Command::Table:
        return RunPsychrometricTable(options);
    }
    return cli::kExitError;
}

// What went to standard output through the C library (the help, the version) has to reach it
// too: "--help > /dev/full" is a failure.
int FlushStandardOutput(int exitCode) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno != 0 ? errno : EIO;
        cli::ReportError("cannot write standard output: " + platform::ErrorText(error));
        return cli::kExitError;
    }
    return exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    // Tables, PDFs and messages go out byte for byte, whatever the system does to text.
    platform::UseBinaryStandardStreams();
    try {
        return FlushStandardOutput(Run(platform::ProgramArguments(argc, argv)));
    } catch (const std::bad_alloc&) {
        // Unwound to here, the output has removed its temporary file.
        cli::ReportError("out of memory");
        return cli::kExitError;
    }
}
