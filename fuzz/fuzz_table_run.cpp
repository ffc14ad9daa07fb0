// Any bytes as a station's table, through the whole run of `tumanika-calc psychrometer` or
// `tumanika-calc dewpoint`, in process: the same command line, the same code from the arguments
// to the written rows, standard input and output being files in memory (and -o a file in a
// private folder; table_run_in_process.h).
//
// The input's first bytes choose the command line (table_run_input.h); the rest is the table.
// On every input:
//   - the run ends with 0, 1 or 2, the one that its table calls for; with 2 nothing is written
//     and standard error says why;
//   - the heap the run takes stays within a bound proportional to the table's longest row;
//   - every input line comes out, in order; the header the tool ran by plans in the check as it
//     did (column_plan.h), every column having the role that its name or a --column choice gives
//     it and every result written into exactly one column;
//   - every cell of every row is what its column's role decides (DecideCell): the input's cell
//     byte for byte, or the result; each row's results and status are what the row calculation
//     gives for that row's readings alone, in one decimal mark for the whole table, a
//     psychrometer row's the humidity tab's pure function's;
//   - the output run again with --replace gives the same bytes.
// Crashes, sanitizer reports and hangs end the run by themselves.

#include "calc/psychrometer.h"
#include "calc/synop.h"
#include "cli/commands.h"
#include "cli/common/exit_status.h"
#include "cli/options.h"
#include "cli/station/cell_decision.h"
#include "cli/station/column_names.h"
#include "cli/station/column_plan.h"
#include "cli/station/dewpoint_rows.h"
#include "cli/station/encoding.h"
#include "cli/station/header_fit.h"
#include "cli/station/ice_words.h"
#include "cli/station/psychrometer_rows.h"
#include "cli/station/row_status.h"
#include "fuzz/property.h"
#include "fuzz/table_run_in_process.h"
#include "fuzz/table_run_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace fuzz::table_run;

// The text that describes a broken property, written out only when one breaks.
using Describe = std::function<std::string()>;

// The heap a run may take: the reader's and the writer's buffers and the run's fixed state, and
// per byte of the longest row its cells as views, values and held-back copies, with room.
constexpr std::int64_t kFixedHeapBytes = 1024 * 1024;
constexpr std::int64_t kHeapBytesPerRowByte = 2048;

// --- What the output must be: the header planned as the tool plans it, and every cell of every
// row what its column's role and the row's result decide.

std::unique_ptr<cli::RowCalculation> CalculationOf(const cli::Options& options) {
    const cli::ResultSwitches switches{options.measures, options.synop};
    if (options.command == cli::Command::DewPoint) {
        return std::make_unique<cli::DewPointRows>(options.pressure, switches);
    }
    return std::make_unique<cli::PsychrometerRows>(cli::PsychrometerDefaultsOf(options), switches);
}

// Whether the row differs in the output: its cells, or its line end (which a last header
// without one gains).
bool Changed(const Row& in, const Row& out) {
    return in.raw != out.raw || (in.end != out.end && in.end != cli::table::LineEnd::None);
}

// A computed cell as the output must have it: the text, in the one decimal mark of the table.
void CheckComputed(std::string_view expected, std::string_view written, cli::Mark& tableMark,
                   const Describe& context) {
    std::string withComma(expected);
    cli::ApplyMark(withComma, cli::Mark::Comma);
    cli::Mark used = cli::Mark::None;
    if (written == expected && withComma != expected) {
        used = cli::Mark::Point;
    } else if (written == withComma && withComma != expected) {
        used = cli::Mark::Comma;
    } else if (written != expected) {
        fuzz::Fail("a computed cell is what the row's readings give",
                   "expected " + fuzz::Visible(expected) + ", written " + fuzz::Visible(written) +
                       "\n  " + context());
    }
    if (used != cli::Mark::None) {
        if (tableMark != cli::Mark::None && tableMark != used) {
            fuzz::Fail("one decimal mark for the whole table", context());
        }
        tableMark = used;
    }
}

// What the checks of one run know: the tables in and out, and the header's plan.
struct Check {
    const cli::Options& options;
    const Table& input;
    const Table& output;
    Describe context;
    cli::Header header;
    cli::ColumnPlan plan;
    std::size_t width = 0; // the header's cells
};

// The header is the first record, as the tool's reader gives it (the rows above it are the
// preamble): the tool ran by it, so it plans in the check too, with the same names.
std::optional<cli::ColumnPlan> PlanOf(const cli::Options& options, const Table& input,
                                      const cli::RowCalculation& calculation,
                                      std::optional<cli::Header>& header) {
    const Row& names = input.rows.front();
    std::string headerBytes = input.preamble;
    for (const std::string& raw : names.raw) {
        headerBytes += raw;
    }
    cli::Encoding encoding = options.encoding;
    if (encoding == cli::Encoding::Detected && cli::TakenForWindows1251(headerBytes)) {
        encoding = cli::Encoding::Windows1251;
    }
    header.emplace(std::vector<std::string_view>(names.values.begin(), names.values.end()),
                   encoding);
    auto planned = cli::PlanColumns(*header, calculation.Columns(), options.columns,
                                    options.replace, calculation.Switches());
    if (auto* plan = std::get_if<cli::ColumnPlan>(&planned)) {
        return std::move(*plan);
    }
    return std::nullopt;
}

// What a plan must be whatever its rules: each result written once (into a column chosen for
// it, a former run's column of exactly its name with --replace, or one added), and only a
// command's input read from a column that --column chose for it or that has its usual name.
void CheckPlan(const Check& check) {
    const cli::ColumnPlan& plan = check.plan;
    std::vector<int> placed(plan.results.size(), 0);
    for (const std::size_t index : plan.appended) {
        ++placed[index];
    }
    for (std::size_t column = 0; column < check.width; ++column) {
        const cli::ColumnRole& role = plan.roles[column];
        const std::string& result = plan.results[role.result];
        const auto chosenFor = [&](auto what) {
            return std::any_of(check.options.columns.begin(), check.options.columns.end(),
                               [&](const cli::ColumnChoice& c) {
                                   const std::vector<std::size_t> named =
                                       check.header.ColumnsNamed(c.name);
                                   return what(c.what) && std::find(named.begin(), named.end(),
                                                                    column) != named.end();
                               });
        };
        const auto isResult = [&result](const std::string& what) { return what == result; };
        const auto isInput = [&role](const std::string& what) {
            return role.input && cli::InputNamed(what) == *role.input;
        };
        bool ok = true;
        switch (role.use) {
        case cli::ColumnUse::Filled:
            ok = check.options.replace && check.header.Label(column) == result;
            break;
        case cli::ColumnUse::Chosen:
            ok = chosenFor(isResult);
            break;
        case cli::ColumnUse::Read:
            ok = role.input && (chosenFor(isInput) || check.header.Aliased(column, *role.input));
            break;
        case cli::ColumnUse::PassedThrough:
        case cli::ColumnUse::SetAside:
            break;
        }
        if (!ok) {
            fuzz::Fail("a column's role is one its name or a --column choice gives it",
                       "column " + std::to_string(column) + "\n  " + check.context());
        }
        if (role.use == cli::ColumnUse::Filled || role.use == cli::ColumnUse::Chosen) {
            ++placed[role.result];
        }
    }
    if (std::any_of(placed.begin(), placed.end(), [](int count) { return count != 1; })) {
        fuzz::Fail("every result is written into exactly one column", check.context());
    }
}

// The header row: its own names but for a former run's columns, which keep the tool's names,
// and the names of the results added at the right.
void CheckHeaderRow(const Check& check) {
    const Row& in = check.input.rows.front();
    const Row& out = check.output.rows.front();
    if (out.raw.size() != check.width + check.plan.appended.size()) {
        fuzz::Fail("the header keeps its columns and adds the results' at the right",
                   check.context());
    }
    for (std::size_t i = 0; i < check.width; ++i) {
        const cli::ColumnRole& role = check.plan.roles[i];
        if (role.use == cli::ColumnUse::Filled ? out.values[i] != check.plan.results[role.result]
                                               : out.raw[i] != in.raw[i]) {
            fuzz::Fail("the header's names stay, a former run's column keeps the tool's",
                       "column " + std::to_string(i) + "\n  " + check.context());
        }
    }
    for (std::size_t k = 0; k < check.plan.appended.size(); ++k) {
        if (out.values[check.width + k] != check.plan.results[check.plan.appended[k]]) {
            fuzz::Fail("the added columns are named as the results", check.context());
        }
    }
}

// A psychrometer row's humidity and dew point, as the row calculation gave them, are what the
// humidity tab's pure function gives for the row's readings: each cell read as its field reads
// it, the table's pressure, ventilation and ice where it has them, the options' otherwise.
void CheckPureFunction(const Check& check, const std::vector<cli::Cell>& cells,
                       const cli::RowResult& result, const Describe& where) {
    const auto cellOf = [&](cli::Input input) -> std::optional<cli::Cell> {
        const std::optional<std::size_t> column = check.plan.ColumnOf(input);
        if (!column || cli::Blank(cells[*column].text)) {
            return std::nullopt;
        }
        return cells[*column];
    };
    const auto valueOf = [](const cli::Cell& cell, calc::Field field) {
        return cli::ReadCell(cell.text, field, cell.commaAllowed, false, "").value;
    };
    const std::optional<cli::Cell> dry = cellOf(cli::Input::Dry);
    const std::optional<cli::Cell> wet = cellOf(cli::Input::Wet);
    const std::optional<cli::Cell> pressure = cellOf(cli::Input::Pressure);
    const std::optional<cli::Cell> ventilation = cellOf(cli::Input::Ventilation);
    const std::optional<cli::Cell> ice = cellOf(cli::Input::Ice);
    calc::PsychrometerReading reading;
    const std::optional<double> dryValue = dry ? valueOf(*dry, calc::Field::DryBulb) : std::nullopt;
    const std::optional<double> wetValue = wet ? valueOf(*wet, calc::Field::WetBulb) : std::nullopt;
    const std::optional<double> pressureValue =
        pressure
            ? valueOf(*pressure, calc::Field::Pressure)
            : cli::ReadCell(check.options.pressure.value_or(std::string(cli::kDefaultPressureText)),
                            calc::Field::Pressure, true, false, "")
                  .value;
    if (!dryValue || !wetValue || !pressureValue) {
        fuzz::Fail("a computed row has readings its fields accept", where());
    }
    reading.dryBulb = *dryValue;
    reading.wetBulb = *wetValue;
    reading.pressure = *pressureValue;
    reading.ventilation =
        ventilation
            ? cli::InstrumentOfCell(ventilation->text, ventilation->commaAllowed)->ventilation
            : (check.options.ventilation ? check.options.ventilation->ventilation
                                         : physics::kInstruments[0].ventilation);
    reading.iceDeclared = ice ? cli::IceOfCell(ice->text, check.header.CellEncoding()) == true
                              : check.options.ice.value_or(false);
    const calc::PsychrometerResult pure = calc::EvaluatePsychrometerReading(reading);
    const std::string& humidity = result.computed[*check.plan.ResultIndex("humidity")];
    const std::string& dewPoint = result.computed[*check.plan.ResultIndex("dew_point")];
    if (cli::Trimmed(pure.humidityText) != humidity || pure.dewPointText != dewPoint) {
        fuzz::Fail("a row's results are the pure function's for its readings",
                   "the function gives " + std::string(cli::Trimmed(pure.humidityText)) + " and " +
                       pure.dewPointText + ", the row " + humidity + " and " + dewPoint + "\n  " +
                       where());
    }
    if (const std::optional<std::size_t> synop = check.plan.ResultIndex(cli::kSynopColumn);
        synop && result.computed[*synop] != calc::SynopGroups(reading.dryBulb, pure.dewPoint)) {
        fuzz::Fail("a row's synoptic groups are those of its dry bulb and dew point",
                   "the row has " + result.computed[*synop] + "\n  " + where());
    }
}

// The row as the tool computes it: one of another width than the header's, or one that a former
// run filled up (its status cell still says so), is flagged wrong_field_count with nothing
// computed; any other is computed from its own cells alone.
void ComputeRow(const Check& check, const Row& in, cli::RowCalculation& calculation,
                cli::RowResult& result, const Describe& where) {
    const std::optional<std::size_t> statusColumn = check.plan.StatusColumn();
    const bool foundShortBefore =
        statusColumn && in.raw.size() == check.width &&
        cli::Trimmed(in.values[*statusColumn]) == cli::StatusWord(cli::Status::WrongFieldCount);
    if (in.raw.size() != check.width || foundShortBefore) {
        result.outcome.status = cli::Status::WrongFieldCount;
        return;
    }
    const bool commaAllowed = check.input.dialect.delimiter == cli::table::kSemicolon ||
                              check.input.dialect.delimiter == cli::table::kTab;
    std::vector<cli::Cell> cells;
    for (std::size_t i = 0; i < in.values.size(); ++i) {
        cells.push_back({in.values[i], commaAllowed || in.quoted[i]});
    }
    calculation.Compute(cells, result);
    if (check.options.command == cli::Command::Psychrometer && !check.options.measures &&
        cli::Computed(result.outcome.status)) {
        CheckPureFunction(check, cells, result, where);
    }
}

// Each cell of the header's columns as its role decides it (DecideCell): the input's own bytes,
// or the result; the first value kept over a result that differs flags a row that was ok.
std::vector<cli::CellDecision> DecideCells(const Check& check, const Row& in,
                                           cli::RowResult& result) {
    const std::string status(cli::StatusWord(result.outcome.status));
    std::vector<cli::CellDecision> decisions;
    for (std::size_t i = 0; i < check.width; ++i) {
        const cli::ColumnRole& role = check.plan.roles[i];
        const std::string_view text =
            role.result < result.computed.size() ? result.computed[role.result] : status;
        std::optional<cli::InputCell> cell;
        if (i < in.raw.size()) {
            cell = cli::InputCell{in.raw[i], in.values[i]};
        }
        decisions.push_back(cli::DecideCell(role, cell, text, check.options.replace));
        if (decisions.back().keptOverResult && result.outcome.status == cli::Status::Ok) {
            result.outcome.status = cli::Status::CellKept;
        }
    }
    return decisions;
}

// Every row after the header: blank rows as they came, every other as wide as the header with
// the added columns and its own cells past the header, its line end kept, each cell what its
// role and the row's result decide; the exit code is 1 exactly when a row is flagged.
void CheckRows(const Check& check, cli::RowCalculation& calculation, int exitCode) {
    cli::Mark tableMark = check.options.mark.value_or(cli::Mark::None);
    cli::RowResult result;
    result.computed.resize(check.plan.StatusIndex());
    bool flagged = false;
    for (std::size_t r = 1; r < check.input.rows.size(); ++r) {
        const Row& in = check.input.rows[r];
        const Row& out = check.output.rows[r];
        const Describe where = [&in, &out, &check, r] {
            return "record " + std::to_string(r) + " in " + Cells(in) + " out " + Cells(out) +
                   "\n  " + check.context();
        };
        if (Untouched(in)) {
            if (Changed(in, out) || in.end != out.end) {
                fuzz::Fail("a blank row comes out as it came in", where());
            }
            continue;
        }
        const std::size_t extra = in.raw.size() > check.width ? in.raw.size() - check.width : 0;
        const std::size_t added = check.plan.appended.size();
        if (out.end != in.end || out.raw.size() != check.width + added + extra) {
            fuzz::Fail("a row keeps its line end and comes out as wide as the header, the added "
                       "columns and its own cells past the header",
                       where());
        }
        result.Clear();
        ComputeRow(check, in, calculation, result, where);
        const std::vector<cli::CellDecision> decisions = DecideCells(check, in, result);
        flagged = flagged || result.outcome.status != cli::Status::Ok;
        const auto checkResult = [&](std::size_t index, std::string_view written) {
            if (index < result.computed.size()) {
                CheckComputed(result.computed[index], written, tableMark, where);
            } else if (written != cli::StatusWord(result.outcome.status)) {
                fuzz::Fail("a row's status is what its readings give",
                           "expected " + std::string(cli::StatusWord(result.outcome.status)) +
                               ", " + where());
            }
        };
        for (std::size_t i = 0; i < check.width; ++i) {
            if (decisions[i].source == cli::CellSource::Result) {
                checkResult(check.plan.roles[i].result, out.values[i]);
            } else if (out.raw[i] != (i < in.raw.size() ? std::string_view(in.raw[i]) : "")) {
                fuzz::Fail("every input cell comes out byte for byte where its role keeps it",
                           "column " + std::to_string(i) + ", " + where());
            }
        }
        for (std::size_t k = 0; k < added; ++k) {
            checkResult(check.plan.appended[k], out.values[check.width + k]);
        }
        for (std::size_t i = 0; i < extra; ++i) {
            if (out.raw[check.width + added + i] != in.raw[check.width + i]) {
                fuzz::Fail("a long row keeps its cells past the header", where());
            }
        }
    }
    if (exitCode != (flagged ? cli::kExitFlagged : cli::kExitOk)) {
        fuzz::Fail("the exit code is 1 exactly when a row is flagged", check.context());
    }
}

void CheckRun(const std::vector<std::string>& arguments, std::string_view table, const Run& run) {
    const Describe context = [&] { return Context(arguments, table, run); };
    if (run.exitCode != cli::kExitOk && run.exitCode != cli::kExitFlagged &&
        run.exitCode != cli::kExitError) {
        fuzz::Fail("the exit code is 0, 1 or 2", context());
    }
    if (run.exitCode == cli::kExitError) {
        if (run.written) {
            fuzz::Fail("a run that ends with 2 writes nothing", context());
        }
        if (run.errors.empty()) {
            fuzz::Fail("a run that ends with 2 says why", context());
        }
        return;
    }
    const cli::Parsed parsed = cli::ParseCommandLine(arguments);
    const auto* options = std::get_if<cli::Options>(&parsed);
    fuzz::Require(options != nullptr, "a usage error ends with 2", context);
    std::unique_ptr<cli::RowCalculation> calculation = CalculationOf(*options);
    // Read as the tool reads it: the header found among the first rows by the command's table
    // of columns, the rows above it a preamble.
    const HeaderTest fit = [&](std::span<const cli::table::Field> fields) {
        std::vector<std::string_view> cells;
        std::string bytes;
        for (const cli::table::Field& field : fields) {
            cells.push_back(field.value);
            bytes.append(field.value);
        }
        const cli::Encoding encoding =
            options->encoding == cli::Encoding::Detected && cli::TakenForWindows1251(bytes)
                ? cli::Encoding::Windows1251
                : options->encoding;
        return cli::FitOf(cli::Header(cells, encoding), calculation->Columns(), options->columns);
    };
    const Table input = ReadTable(table, options->delimiter, fit);
    fuzz::Require(!input.failure && !input.rows.empty(), "a table that cannot be read ends with 2",
                  context);
    // The output read as a run over it reads it (with the delimiter given, or found again).
    const Table output = ReadTable(run.output, options->delimiter, fit);
    if (output.failure) {
        fuzz::Fail("the output reads back as a table",
                   output.failure->message + "\n  " + context());
    }
    if (output.dialect.delimiter != input.dialect.delimiter) {
        fuzz::Fail("the output is read with the input's delimiter", context());
    }
    if (output.preamble != input.preamble || output.dialect.bom != input.dialect.bom) {
        fuzz::Fail("the comment lines and the mark come out as they came in", context());
    }
    if (output.rows.size() != input.rows.size()) {
        fuzz::Fail("every input line comes out, in order",
                   std::to_string(input.rows.size()) + " records in, " +
                       std::to_string(output.rows.size()) + " out\n  " + context());
    }
    std::optional<cli::Header> header;
    std::optional<cli::ColumnPlan> plan = PlanOf(*options, input, *calculation, header);
    if (!plan) {
        fuzz::Fail("the header the tool ran by plans in the check as well", context());
    }
    calculation->Use(*plan, *header);
    const Check check{*options, input, output, context, *header, *plan, header->Width()};
    CheckPlan(check);
    CheckHeaderRow(check);
    CheckRows(check, *calculation, run.exitCode);
}

// The output run again with --replace gives the same bytes. Where the first run had no
// --replace and put results into the user's own columns, --replace writes over the values it
// kept there, as it should, and the comparison is left out.
void CheckRunAgain(const std::vector<std::string>& arguments, const Choice& choice,
                   const Run& first, const Run& second) {
    const bool keptCellsReplaced =
        !choice.replace &&
        std::any_of(choice.columns.begin(), choice.columns.end(), [](const auto& mapping) {
            return cli::IsOutputName(kColumnInputs[mapping.first]);
        });
    if (keptCellsReplaced || second.output == first.output) {
        return;
    }
    fuzz::Fail("the output run again with --replace gives the same bytes",
               Context(arguments, first.output, second));
}

// The longest record of the table (its line end included), or the whole table when it is not
// one.
std::int64_t LongestRow(std::string_view table) {
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start < table.size()) {
        const std::size_t end = table.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? table.size() : end + 1;
        longest = std::max(longest, stop - start);
        start = stop;
    }
    return static_cast<std::int64_t>(longest);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::table_run::PrepareInProcessRuns();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) {
        return 0;
    }
    const Choice choice = ChoiceOf(data);
    const std::string_view table(reinterpret_cast<const char*>(data) + kChoiceBytes,
                                 size - kChoiceBytes);
    const std::vector<std::string> arguments = CommandLineOf(choice, table, OutputPath());
    const Run first = RunTool(arguments, table, choice.toFile);

    std::int64_t longestArgument = 0;
    for (const std::string& argument : arguments) {
        longestArgument = std::max(longestArgument, static_cast<std::int64_t>(argument.size()));
    }
    const std::int64_t heapBound =
        kFixedHeapBytes + kHeapBytesPerRowByte * (LongestRow(table) + longestArgument);
    if (first.peakHeap > heapBound) {
        fuzz::Fail("the heap stays within a bound proportional to the longest row",
                   std::to_string(first.peakHeap) + " bytes at the peak, bound " +
                       std::to_string(heapBound) + "\n  " + Context(arguments, table, first));
    }
    CheckRun(arguments, table, first);

    if (first.exitCode == cli::kExitOk || first.exitCode == cli::kExitFlagged) {
        // The tool's output, run again with --replace, is what the tool wrote.
        std::vector<std::string> again;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i] == "-o") {
                ++i;
            } else {
                again.push_back(arguments[i]);
            }
        }
        if (!choice.replace) {
            again.insert(again.begin() + 1, "--replace");
        }
        const Run second = RunTool(again, first.output, false);
        CheckRunAgain(again, choice, first, second);
    }
    return 0;
}
