// Any bytes as a station's table, through the whole run of `tumanika-calc psychrometer` or
// `tumanika-calc dewpoint`, in process: the same command line, the same code from the arguments
// to the written rows, standard input and output being files in memory (and -o a file in a
// private folder).
//
// The input's first bytes choose the command line (see CommandLineOf); the rest is the table.
// On every input:
//   - the run ends with 0, 1 or 2, the one that its table calls for; with 2 nothing is written
//     and standard error says why;
//   - the heap the run takes stays within a bound proportional to the table's longest row;
//   - every input line comes out, in order, every input cell byte for byte: the tool only adds
//     its columns at the right, pads a short row to the header's width, or (with --replace)
//     fills a column that is exactly its own, not one of the inputs;
//   - each row's computed cells and status are what the row calculation gives for that row's
//     readings alone, in one decimal mark for the whole table;
//   - the output run again with --replace gives the same bytes.
// Crashes, sanitizer reports and hangs end the run by themselves.

#include "calc/psychrometer.h"
#include "cli/station/columns.h"
#include "cli/commands.h"
#include "cli/station/dewpoint_rows.h"
#include "cli/station/encoding.h"
#include "cli/options.h"
#include "cli/station/psychrometer_rows.h"
#include "cli/station/row_layout.h"
#include "cli/station/row_status.h"
#include "cli/table/reader.h"
#include "cli/station/table_run.h"
#include "fuzz/property.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sanitizer/allocator_interface.h>
#include <span>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The text that describes a broken property, written out only when one breaks.
using Describe = std::function<std::string()>;

// The bytes before the table that choose the command line.
constexpr std::size_t kChoiceBytes = 4;
constexpr std::size_t kCopyChunkBytes = 4096;
// The heap a run may take: the reader's and the writer's buffers and the run's fixed state, and
// per byte of the longest row its cells as views, values and held-back copies, with room.
constexpr std::int64_t kFixedHeapBytes = 1024 * 1024;
constexpr std::int64_t kHeapBytesPerRowByte = 2048;

// What --column can name, the inputs and the outputs, in the order the choice bytes count them
// (the last one is neither).
constexpr std::array<std::string_view, 16> kColumnInputs = {"dry",
                                                            "wet",
                                                            "pressure",
                                                            "ventilation",
                                                            "ice",
                                                            "air",
                                                            "dew_point",
                                                            "depression",
                                                            "humidity",
                                                            "status",
                                                            "air_shown",
                                                            "dew_point_shown",
                                                            "vapour_pressure",
                                                            "frost_point",
                                                            "mixing_ratio",
                                                            "frost"};
constexpr std::array<std::string_view, 3> kPressures = {"850", "1013,2", "300.5"};
// A column choice whose name is no header's.
constexpr std::size_t kNoSuchColumn = 15;
constexpr std::string_view kNoSuchName = "no such column";

// --- The heap taken while the tool runs, through the sanitizer's allocation hooks.

std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};

void OnAllocation(const volatile void*, std::size_t bytes) {
    if (gCounting.load(std::memory_order_relaxed)) {
        const std::int64_t now = gLive += static_cast<std::int64_t>(bytes);
        if (now > gPeak.load(std::memory_order_relaxed)) {
            gPeak.store(now, std::memory_order_relaxed);
        }
    }
}

void OnRelease(const volatile void* pointer) {
    if (gCounting.load(std::memory_order_relaxed) && pointer != nullptr) {
        gLive -= static_cast<std::int64_t>(
            __sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
    }
}

// --- Standard input and output as files in memory, and standard error gathered.

class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, MFD_CLOEXEC)) {
        fuzz::Require(fd_ >= 0, "a memory file can be made");
    }
    int Get() const { return fd_; }
    void Fill(std::string_view bytes) const {
        Clear();
        while (!bytes.empty()) {
            const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
            fuzz::Require(count > 0, "the memory file takes the input");
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        ::lseek(fd_, 0, SEEK_SET);
    }
    void Clear() const {
        fuzz::Require(::ftruncate(fd_, 0) == 0, "a memory file can be emptied");
        ::lseek(fd_, 0, SEEK_SET);
    }
    std::string Bytes() const { return ReadWhole(fd_); }

    static std::string ReadWhole(int fd) {
        std::string bytes;
        char chunk[kCopyChunkBytes];
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t count; (count = ::read(fd, chunk, sizeof chunk)) > 0;) {
            bytes.append(chunk, static_cast<std::size_t>(count));
        }
        return bytes;
    }

private:
    int fd_;
};

struct Streams {
    MemoryFile input{"standard input"};
    MemoryFile output{"standard output"};
    std::string folder; // where -o writes, private to this process
    std::string outputPath;
};

Streams* gStreams = nullptr;

void RemoveFolder() {
    if (gStreams != nullptr) {
        ::unlink(gStreams->outputPath.c_str());
        ::rmdir(gStreams->folder.c_str());
    }
}

std::string PrivateFolder() {
    const std::array<const char*, 3> bases = {"/dev/shm", std::getenv("TMPDIR"), "/tmp"};
    for (const char* base : bases) {
        if (base == nullptr) {
            continue;
        }
        std::string pattern = std::string(base) + "/fuzz_table_run.XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            return pattern;
        }
    }
    fuzz::Fail("a private folder can be made", "in /dev/shm, $TMPDIR or /tmp");
}

// What a run gave.
struct Run {
    int exitCode = -1;
    std::string output;  // standard output, or the file of -o
    bool written = true; // whether -o made its file
    std::string errors;  // standard error
    std::int64_t peakHeap = 0;
};

Run RunTool(const std::vector<std::string>& arguments, std::string_view table, bool toFile) {
    Streams& streams = *gStreams;
    streams.input.Fill(table);
    streams.output.Clear();
    ::unlink(streams.outputPath.c_str());

    // The tool's messages go through the C library's standard error; the fuzzer's own, and the
    // sanitizers', keep the real one.
    char* errorBytes = nullptr;
    std::size_t errorSize = 0;
    std::FILE* gathered = ::open_memstream(&errorBytes, &errorSize);
    fuzz::Require(gathered != nullptr, "standard error can be gathered");
    std::FILE* const realError = stderr;
    stderr = gathered;

    Run run;
    gLive = 0;
    gPeak = 0;
    gCounting = true;
    const cli::Parsed parsed = cli::ParseCommandLine(arguments);
    if (const auto* finished = std::get_if<cli::Finished>(&parsed)) {
        run.exitCode = finished->exitCode;
    } else {
        run.exitCode = cli::RunReadingsCommand(std::get<cli::Options>(parsed));
    }
    gCounting = false;
    run.peakHeap = gPeak;

    stderr = realError;
    std::fclose(gathered);
    run.errors.assign(errorBytes, errorSize);
    std::free(errorBytes);

    if (toFile) {
        fuzz::Require(streams.output.Bytes().empty(), "with -o nothing goes to standard output");
        const int fd = ::open(streams.outputPath.c_str(), O_RDONLY | O_CLOEXEC);
        run.written = fd >= 0;
        if (fd >= 0) {
            run.output = MemoryFile::ReadWhole(fd);
            ::close(fd);
        }
    } else {
        run.output = streams.output.Bytes();
        run.written = !run.output.empty();
    }
    return run;
}

// --- Tables read back for the checks.

struct Row {
    std::uint64_t line = 0;
    cli::table::LineEnd end = cli::table::LineEnd::None;
    std::vector<std::string> raw, values;
    std::vector<bool> quoted;
};

struct Table {
    std::vector<Row> rows; // the header first
    std::string preamble;
    cli::table::Dialect dialect;
    std::optional<cli::table::ReadError> failure;
};

// A header test as the tool's reader is given one.
using HeaderTest = std::function<cli::table::HeaderFit(std::span<const cli::table::Field>)>;

Table ReadTable(std::string_view bytes, std::optional<char> delimiter, HeaderTest fit = nullptr) {
    std::string copy(bytes);
    Table read;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fmemopen(copy.data(), copy.size(), "rb"),
                                                         &std::fclose);
    if (copy.empty()) {
        return read;
    }
    fuzz::Require(file != nullptr, "a memory stream can be made");
    cli::table::ReaderOptions options;
    options.delimiter = delimiter;
    options.commentLines = true;
    options.headerFit = std::move(fit);
    cli::table::Reader reader = cli::table::Reader::FromFile(file.get(), options);
    cli::table::Record record;
    while (reader.Next(record)) {
        Row row{record.line, record.lineEnd, {}, {}, {}};
        for (const cli::table::Field& field : record.fields) {
            row.raw.emplace_back(field.raw);
            row.values.emplace_back(field.value);
            row.quoted.push_back(field.quoted);
        }
        read.rows.push_back(std::move(row));
    }
    read.preamble = reader.Preamble();
    read.dialect = reader.GetDialect();
    read.failure = reader.Failure();
    return read;
}

// The table's first record as the tool reads it, for the names --column gives.
std::vector<std::string> FirstRecordValues(std::string_view table,
                                           const std::optional<char> delimiter) {
    const Table read = ReadTable(table, delimiter);
    return read.rows.empty() ? std::vector<std::string>{} : read.rows.front().values;
}

// --- The command line that the first bytes choose.

struct Choice {
    bool dewPoint, measures, replace, toFile;
    std::optional<std::string> delimiter, encoding, mark, pressure, ventilation, ice;
    std::vector<std::pair<std::size_t, std::size_t>> columns; // input, header column
};

Choice ChoiceOf(const std::uint8_t* bytes) {
    Choice choice{};
    const std::uint8_t flags = bytes[0];
    choice.dewPoint = (flags & 0x01) != 0;
    choice.measures = (flags & 0x02) != 0;
    choice.replace = (flags & 0x04) != 0;
    choice.toFile = (flags & 0x08) != 0;
    static constexpr std::array<const char*, 4> kDelimiters = {nullptr, ",", ";", "tab"};
    static constexpr std::array<const char*, 4> kEncodings = {nullptr, "utf-8", "windows-1251",
                                                              "CP1251"};
    if (const char* delimiter = kDelimiters[(flags >> 4) & 3]) {
        choice.delimiter = delimiter;
    }
    if (const char* encoding = kEncodings[(flags >> 6) & 3]) {
        choice.encoding = encoding;
    }
    const std::uint8_t more = bytes[1];
    static constexpr std::array<const char*, 4> kMarks = {nullptr, ".", ",", nullptr};
    if (const char* mark = kMarks[more & 3]) {
        choice.mark = mark;
    }
    const std::size_t columnCount = (more >> 2) & 3;
    if ((more & 0x10) != 0) {
        choice.pressure = kPressures[bytes[2] % kPressures.size()];
    }
    if ((more & 0x20) != 0) {
        choice.ventilation = (bytes[3] & 1) != 0 ? "0.8" : "0,8";
    }
    if (const std::uint8_t ice = (more >> 6) & 3; ice == 1 || ice == 2) {
        choice.ice = ice == 2 ? "1" : "0";
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(columnCount, 2); ++i) {
        const std::uint8_t mapping = bytes[2 + i];
        choice.columns.emplace_back((mapping >> 4) % kColumnInputs.size(), mapping & 0x0F);
    }
    if (columnCount == 3) { // the two mappings in one --columns
        choice.columns.resize(2, {0, 0});
    }
    return choice;
}

std::optional<char> DelimiterOf(const Choice& choice) {
    if (!choice.delimiter) {
        return std::nullopt;
    }
    return *choice.delimiter == "tab" ? '\t' : (*choice.delimiter)[0];
}

std::vector<std::string> CommandLineOf(const Choice& choice, std::string_view table,
                                       const std::string& outputPath) {
    std::vector<std::string> arguments = {choice.dewPoint ? "dewpoint" : "psychrometer"};
    const auto add = [&arguments](const char* option, const std::optional<std::string>& value) {
        if (value) {
            arguments.emplace_back(option);
            arguments.push_back(*value);
        }
    };
    if (choice.measures) {
        arguments.emplace_back("--measures");
    }
    if (choice.replace) {
        arguments.emplace_back("--replace");
    }
    add("--delimiter", choice.delimiter);
    add("--encoding", choice.encoding);
    add("--decimal-mark", choice.mark);
    add("--pressure", choice.pressure);
    if (!choice.dewPoint) {
        add("--ventilation", choice.ventilation);
        add("--ice", choice.ice);
    }
    if (!choice.columns.empty()) {
        const std::vector<std::string> names = FirstRecordValues(table, DelimiterOf(choice));
        std::vector<std::string> mappings;
        for (const auto& [input, column] : choice.columns) {
            std::string name = column == kNoSuchColumn || names.empty()
                                   ? std::string(kNoSuchName)
                                   : names[column % names.size()];
            // The user types the names in UTF-8, whatever the file's bytes.
            if (!cli::ValidUtf8(name)) {
                name = cli::Windows1251ToUtf8(name);
            }
            mappings.push_back(std::string(kColumnInputs[input]) + "=" + name);
        }
        if (mappings.size() == 2 && choice.columns.size() == 2 && choice.ice) {
            arguments.emplace_back("--columns");
            arguments.push_back(mappings[0] + "," + mappings[1]);
        } else {
            for (const std::string& mapping : mappings) {
                arguments.emplace_back("--column");
                arguments.push_back(mapping);
            }
        }
    }
    if (choice.toFile) {
        arguments.emplace_back("-o");
        arguments.push_back(outputPath);
    }
    arguments.emplace_back("-");
    return arguments;
}

bool Untouched(const Row& row) {
    return std::all_of(row.values.begin(), row.values.end(),
                       [](const std::string& value) { return cli::Blank(value); });
}

std::string Cells(const Row& row) {
    std::string text;
    for (const std::string& raw : row.raw) {
        text += "[" + fuzz::Visible(raw) + "]";
    }
    return text;
}

std::string Context(const std::vector<std::string>& arguments, std::string_view table,
                    const Run& run) {
    std::string text = "command line:";
    for (const std::string& argument : arguments) {
        text += " [" + fuzz::Visible(argument) + "]";
    }
    return text + "\n  input:  " + fuzz::Visible(table) +
           "\n  output: " + fuzz::Visible(run.output) + "\n  exit " + std::to_string(run.exitCode) +
           ", errors: " + fuzz::Visible(run.errors);
}

// --- What the output must be, found from the input, the options and the output.

std::unique_ptr<cli::RowCalculation> CalculationOf(const cli::Options& options) {
    if (options.command == cli::Command::DewPoint) {
        return std::make_unique<cli::DewPointRows>(options.pressure, options.measures);
    }
    return std::make_unique<cli::PsychrometerRows>(cli::PsychrometerDefaultsOf(options),
                                                   options.measures);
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

// What the checks of one run know.
struct Check {
    const cli::Options& options;
    const Table& input;
    const Table& output;
    std::size_t header = 0; // the header's record
    std::size_t width = 0;  // the header's cells
    std::size_t added = 0;  // the columns added at the right
    Describe context;
    std::optional<cli::Header> bound;   // the header as a calculation of the check's bound it
    std::vector<std::size_t> read = {}; // the columns that calculation reads
};

// The header the rows are computed by, bound by a calculation of its own: the first record up
// to the first one the tool changed whose names bind, as the tool binds them.
std::optional<cli::Header> BoundHeader(const Check& check, std::size_t record,
                                       cli::RowCalculation& calculation) {
    const Row& headerRow = check.input.rows[record];
    std::vector<std::string_view> names(headerRow.values.begin(), headerRow.values.end());
    std::string headerBytes = check.input.preamble;
    for (std::size_t r = 0; r <= record; ++r) {
        for (const std::string& raw : check.input.rows[r].raw) {
            headerBytes += raw;
        }
    }
    cli::Encoding encoding = check.options.encoding;
    if (encoding == cli::Encoding::Detected && cli::TakenForWindows1251(headerBytes)) {
        encoding = cli::Encoding::Windows1251;
    }
    std::optional<cli::Header> header(std::in_place, names, encoding, check.options.columns);
    if (calculation.Bind(*header)) {
        header.reset();
    }
    return header;
}

// Whether the tool may write `written` into the input's cell: into a column the user chose for
// a result an empty cell, or with --replace a result over the user's value (never nothing over
// it); with --replace a column of the tool's own, exactly so named; never a column read.
bool MayFill(const Check& check, std::size_t column, std::string_view inputCell,
             std::string_view written) {
    const bool empty = cli::EmptyCell(inputCell);
    const bool replace = check.options.replace;
    const std::string_view name = cli::Trimmed(check.input.rows[check.header].values[column]);
    if (!check.bound) {
        // No header bound as the tool's: only what no reading can be.
        return cli::IsOutputName(name) ? replace
                                       : !check.options.columns.empty() && (empty || replace);
    }
    if (std::find(check.read.begin(), check.read.end(), column) != check.read.end()) {
        return false;
    }
    for (const auto& [output, chosen] : check.bound->OutputColumns()) {
        if (chosen == column) {
            return empty || (replace && !cli::EmptyCell(written));
        }
    }
    return replace && cli::IsOutputName(check.bound->Label(column));
}

// Every input line comes out, in order, with every cell byte for byte, but for the cells the
// tool may fill.
void CheckPreserved(Check& check, std::unique_ptr<cli::RowCalculation>& calculation) {
    const Table& input = check.input;
    const Table& output = check.output;
    if (output.failure) {
        fuzz::Fail("the output reads back as a table",
                   output.failure->message + "\n  " + check.context());
    }
    if (output.preamble != input.preamble || output.dialect.bom != input.dialect.bom) {
        fuzz::Fail("the comment lines and the mark come out as they came in", check.context());
    }
    if (output.rows.size() != input.rows.size()) {
        fuzz::Fail("every input line comes out, in order",
                   std::to_string(input.rows.size()) + " records in, " +
                       std::to_string(output.rows.size()) + " out\n  " + check.context());
    }
    // The rows above the header are kept as they are; the header is the first row changed.
    std::size_t firstChanged = 0;
    while (firstChanged < input.rows.size() &&
           !Changed(input.rows[firstChanged], output.rows[firstChanged])) {
        ++firstChanged;
    }
    if (firstChanged == input.rows.size()) {
        calculation.reset();
        return; // nothing changed at all
    }
    for (check.header = 0; check.header <= firstChanged; ++check.header) {
        check.bound = BoundHeader(check, check.header, *calculation);
        if (check.bound) {
            break;
        }
        calculation = CalculationOf(check.options);
    }
    if (check.bound) {
        check.read = calculation->ReadColumns();
    } else {
        check.header = firstChanged;
        calculation.reset(); // no header binds as the tool's did: its rows are not compared
    }
    check.width = input.rows[check.header].raw.size();
    const std::size_t outWidth = output.rows[check.header].raw.size();
    if (outWidth < check.width) {
        fuzz::Fail("the header keeps its columns", check.context());
    }
    check.added = outWidth - check.width;
    for (std::size_t r = check.header; r < input.rows.size(); ++r) {
        const Row& in = input.rows[r];
        const Row& out = output.rows[r];
        const auto where = [&in, &out, r] {
            return "record " + std::to_string(r) + " in " + Cells(in) + " out " + Cells(out);
        };
        if (r > check.header && Untouched(in)) {
            if (Changed(in, out) || in.end != out.end) {
                fuzz::Fail("a blank row comes out as it came in",
                           where() + "\n  " + check.context());
            }
            continue;
        }
        if (out.end != in.end && !(r == check.header && in.end == cli::table::LineEnd::None)) {
            fuzz::Fail("a row keeps its line end", where() + "\n  " + check.context());
        }
        const std::size_t extra = in.raw.size() > check.width ? in.raw.size() - check.width : 0;
        if (out.raw.size() != check.width + check.added + extra) {
            fuzz::Fail("a row comes out as wide as the header, the added columns and its own "
                       "cells past the header",
                       where() + "\n  " + check.context());
        }
        for (std::size_t i = 0; i < check.width; ++i) {
            const std::string_view kept = i < in.raw.size() ? std::string_view(in.raw[i]) : "";
            if (out.raw[i] != kept && !MayFill(check, i, kept, out.raw[i])) {
                fuzz::Fail("every input cell comes out byte for byte",
                           "column " + std::to_string(i) + ", " + where() + "\n  " +
                               check.context());
            }
        }
        for (std::size_t i = 0; i < extra; ++i) {
            if (out.raw[check.width + check.added + i] != in.raw[check.width + i]) {
                fuzz::Fail("a long row keeps its cells past the header",
                           where() + "\n  " + check.context());
            }
        }
    }
}

// Where the output has the computed column of this name: in the column the user chose for it,
// among the added columns, or with --replace in the header's own column of exactly this name.
std::optional<std::size_t> OutputColumn(const Check& check, const std::string& name) {
    if (const std::optional<std::size_t> chosen = check.bound->OutputColumn(name)) {
        return chosen;
    }
    const Row& names = check.output.rows[check.header];
    for (std::size_t i = check.width; i < check.width + check.added; ++i) {
        if (names.values[i] == name) {
            return i;
        }
    }
    for (std::size_t i = 0; i < check.width; ++i) {
        if (check.bound->Label(i) == name) {
            return i;
        }
    }
    return std::nullopt;
}

// A row whose cell in a column chosen for a result holds a value of its own, other than the
// result, keeps it and is flagged, unless --replace.
void FlagKeptCell(const Check& check, const Row& in, const std::vector<std::string>& computed,
                  cli::RowResult& result) {
    if (check.options.replace || result.outcome.status != cli::Status::Ok) {
        return;
    }
    for (const auto& [output, column] : check.bound->OutputColumns()) {
        const auto index = static_cast<std::size_t>(
            std::find(computed.begin(), computed.end(), output) - computed.begin());
        if (index == computed.size()) {
            continue;
        }
        const std::string_view text = index + 1 < computed.size()
                                          ? std::string_view(result.appended[index])
                                          : cli::StatusWord(result.outcome.status);
        if (!cli::EmptyCell(in.raw[column]) &&
            cli::WithDecimalPoint(cli::Trimmed(in.values[column])) != text) {
            result.outcome.status = cli::Status::CellKept;
            return;
        }
    }
}

// A psychrometer row's humidity and dew point, as the row calculation gave them, are what the
// humidity tab's pure function gives for the row's readings: each cell read as its field reads
// it, the table's pressure, ventilation and ice where it has them, the options' otherwise.
void CheckPureFunction(const Check& check, const std::vector<cli::Cell>& cells,
                       const cli::RowResult& result, const Describe& where) {
    const cli::Header& header = *check.bound;
    const auto cellOf = [&](cli::Input input) -> std::optional<cli::Cell> {
        const std::optional<std::size_t> column = header.Found(input);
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
    reading.iceDeclared = ice ? cli::Trimmed(ice->text) == "1" : check.options.ice.value_or(false);
    const calc::PsychrometerResult pure = calc::EvaluatePsychrometerReading(reading);
    if (cli::Trimmed(pure.humidityText) != result.appended[0] ||
        pure.dewPointText != result.appended[1]) {
        fuzz::Fail("a row's results are the pure function's for its readings",
                   "the function gives " + std::string(cli::Trimmed(pure.humidityText)) + " and " +
                       pure.dewPointText + ", the row " + result.appended[0] + " and " +
                       result.appended[1] + "\n  " + where());
    }
}

// Each row's computed cells and status are what the row calculation gives for its readings
// alone; the exit code is 1 exactly when a row is flagged.
void CheckComputedRows(const Check& check, cli::RowCalculation& calculation, int exitCode) {
    cli::RowCalculation* const bound = &calculation;
    std::vector<std::string> computed = bound->AppendedColumns();
    computed.emplace_back("status");
    std::vector<std::optional<std::size_t>> at;
    for (const std::string& name : computed) {
        at.push_back(OutputColumn(check, name));
    }
    const bool commaAllowed = check.input.dialect.delimiter == cli::table::kSemicolon ||
                              check.input.dialect.delimiter == cli::table::kTab;
    cli::Mark tableMark = check.options.mark.value_or(cli::Mark::None);
    cli::RowResult result;
    result.appended.resize(computed.size() - 1);
    std::vector<cli::Cell> cells;
    bool flagged = false;
    for (std::size_t r = check.header + 1; r < check.input.rows.size(); ++r) {
        const Row& in = check.input.rows[r];
        const Row& out = check.output.rows[r];
        if (Untouched(in)) {
            continue;
        }
        const Describe where = [&in, &out, &check, r] {
            return "record " + std::to_string(r) + " in " + Cells(in) + " out " + Cells(out) +
                   "\n  " + check.context();
        };
        result.Clear();
        // A row a former run filled up stays flagged while the status column says so.
        const bool foundShortBefore =
            at.back() && *at.back() < check.width && in.raw.size() == check.width &&
            cli::Trimmed(in.values[*at.back()]) == cli::StatusWord(cli::Status::WrongFieldCount);
        if (in.raw.size() == check.width && !foundShortBefore) {
            cells.clear();
            for (std::size_t i = 0; i < in.values.size(); ++i) {
                cells.push_back({in.values[i], commaAllowed || in.quoted[i]});
            }
            bound->Compute(cells, result);
            FlagKeptCell(check, in, computed, result);
            if (check.options.command == cli::Command::Psychrometer && !check.options.measures &&
                cli::Computed(result.outcome.status)) {
                CheckPureFunction(check, cells, result, where);
            }
        } else {
            result.outcome.status = cli::Status::WrongFieldCount;
        }
        flagged = flagged || result.outcome.status != cli::Status::Ok;
        for (std::size_t j = 0; j < computed.size(); ++j) {
            if (!at[j]) {
                continue;
            }
            const std::size_t column = *at[j];
            const bool noResult = j + 1 < computed.size() && result.appended[j].empty();
            if (column < check.width && column < in.raw.size() &&
                (!check.options.replace || noResult) && check.bound->OutputColumn(computed[j]) &&
                !cli::EmptyCell(in.raw[column])) {
                continue; // a cell of the user's own, kept
            }
            if (j + 1 == computed.size()) {
                if (out.values[column] != cli::StatusWord(result.outcome.status)) {
                    fuzz::Fail("a row's status is what its readings give",
                               "expected " + std::string(cli::StatusWord(result.outcome.status)) +
                                   ", " + where());
                }
            } else {
                CheckComputed(result.appended[j], out.values[column], tableMark, where);
            }
        }
    }
    if (at.back() && exitCode != (flagged ? cli::kExitFlagged : cli::kExitOk)) {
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
    // Read as the tool reads it: the header found among the first rows by a calculation of the
    // check's own, the rows above it a preamble.
    const std::unique_ptr<cli::RowCalculation> fitting = CalculationOf(*options);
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
        return fitting->Fit(cli::Header(cells, encoding, options->columns));
    };
    const Table input = ReadTable(table, options->delimiter, fit);
    fuzz::Require(!input.failure && !input.rows.empty(), "a table that cannot be read ends with 2",
                  context);
    // The output read as a run over it reads it (with the delimiter given, or found again).
    const Table output = ReadTable(run.output, options->delimiter, fit);
    if (!output.failure && output.dialect.delimiter != input.dialect.delimiter) {
        fuzz::Fail("the output is read with the input's delimiter", context());
    }
    Check check{*options, input, output, 0, 0, 0, context, std::nullopt};
    std::unique_ptr<cli::RowCalculation> calculation = CalculationOf(*options);
    CheckPreserved(check, calculation);
    if (calculation) {
        CheckComputedRows(check, *calculation, run.exitCode);
    }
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
    static Streams streams;
    gStreams = &streams;
    streams.folder = PrivateFolder();
    streams.outputPath = streams.folder + "/table.csv";
    std::atexit(RemoveFolder);
    // The tool reads "-" from descriptor 0 and writes "-" to descriptor 1, as it would from a
    // shell; the fuzzer itself writes only to standard error.
    fuzz::Require(::dup2(streams.input.Get(), 0) == 0 && ::dup2(streams.output.Get(), 1) == 1,
                  "standard input and output can be files in memory");
    __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) {
        return 0;
    }
    const Choice choice = ChoiceOf(data);
    const std::string_view table(reinterpret_cast<const char*>(data) + kChoiceBytes,
                                 size - kChoiceBytes);
    const std::vector<std::string> arguments = CommandLineOf(choice, table, gStreams->outputPath);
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
