// tumanika-calc: the humidity calculator's numbers from the command line, for one reading or a
// whole table of readings, and printable psychrometric tables.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/pdf/handbook.h"
#include "cli/psychrometric_table.h"
#include "cli/table_run.h"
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

int RunPsychrometricTable(const tool::Options& options) {
    const std::optional<tool::DryRange> range = tool::ParseDryRange(options.dryRange);
    if (!range) {
        // The command line has been checked already; this only keeps the run safe.
        tool::ReportError("--dry: " + tool::DryRangeRule());
        return tool::kExitError;
    }
    const tool::PsychrometricTable table = tool::ComputeTable(
        {*range, options.pressure.value_or(std::string(tool::kDefaultPressureText)),
         options.ventilation ? options.ventilation->ventilation
                             : physics::kInstruments[0].ventilation,
         options.mark.value_or(tool::Mark::Comma)});
    if (!table.failure.empty()) {
        tool::ReportError(table.failure);
        return tool::kExitError;
    }
    if (options.format == "pdf") {
        std::string pdf;
        if (const std::optional<std::string> problem = tool::pdf::DrawHandbook(table, pdf)) {
            tool::ReportError(*problem);
            return tool::kExitError;
        }
        return tool::WriteWholeFile(pdf, options.output);
    }
    // A semicolon-separated table is what a Russian spreadsheet opens: its numbers take the comma.
    const char delimiter = options.delimiter.value_or(',');
    const tool::Mark mark =
        options.mark.value_or(delimiter == ';' ? tool::Mark::Comma : tool::Mark::Point);
    return tool::WriteTableCsv(table, options.output, mark, delimiter);
}

int Run(const std::vector<std::string>& arguments) {
    const tool::Parsed parsed = tool::ParseCommandLine(arguments);
    if (const auto* finished = std::get_if<tool::Finished>(&parsed)) {
        return finished->exitCode;
    }
    const tool::Options& options = std::get<tool::Options>(parsed);
    switch (options.command) {
    case tool::Command::Psychrometer:
    case tool::Command::DewPoint:
        return tool::RunReadingsCommand(options);
    case tool::Command::Table:
        return RunPsychrometricTable(options);
    }
    return tool::kExitError;
}

// What went to standard output through the C library (the help, the version) has to reach it
// too: "--help > /dev/full" is a failure.
int FlushStandardOutput(int exitCode) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno != 0 ? errno : EIO;
        tool::ReportError("cannot write standard output: " + platform::ErrorText(error));
        return tool::kExitError;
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
        tool::ReportError("out of memory");
        return tool::kExitError;
    }
}
